package makeover.host;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import androidx.core.content.FileProvider;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * The places outside the game on a phone, reached once a grown-up passed the gate: the store,
 * the share sheet (the saved photo through a FileProvider) and the gallery (MediaStore). Called
 * on the UI thread.
 */
public final class AndroidOutside implements LeavingGame.Outside {
    /** The FileProvider of the photo, declared in the app's manifest under this authority. */
    public static String photoAuthority(String packageName) {
        return packageName + ".makeover.files";
    }

    private static final String STORE = "market://details?id=";
    private static final String STORE_PAGE = "https://play.google.com/store/apps/details?id=";
    private static final String PHOTO_TYPE = "image/png";
    private static final String GALLERY_FOLDER = "Makeover";
    private static final String LOG_TAG = "makeover";

    private final Activity activity;
    private final GateDialog gate;
    private final String[] gamePackages;
    private final String[] gameNames;
    private LeavingGame leaving;

    /** The studio's four games: their package names and the names the list shows. */
    public AndroidOutside(
        Activity activity, GateDialog gate, String[] gamePackages, String[] gameNames) {
        this.activity = activity;
        this.gate = gate;
        this.gamePackages = gamePackages;
        this.gameNames = gameNames;
    }

    /** The entries of the games list ask through this. */
    public void setLeaving(LeavingGame leaving) { this.leaving = leaving; }

    @Override
    public void rate() {
        openStore(activity.getPackageName());
    }

    @Override
    public void shareApp() {
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("text/plain");
        send.putExtra(Intent.EXTRA_TEXT, STORE_PAGE + activity.getPackageName());
        activity.startActivity(Intent.createChooser(send, null));
    }

    @Override
    public void sharePhoto(File photo) {
        GrownUpGate words = gate.gate();
        // The gallery needs no permission from Android 10 on; before it only the share sheet.
        String[] choices = Build.VERSION.SDK_INT >= 29
            ? new String[] {words.shareText(), words.saveText()}
            : new String[] {words.shareText()};
        new AlertDialog.Builder(activity)
            .setItems(choices,
                (dialog, which) -> {
                    if (which == 0) {
                        sendPhoto(photo);
                    } else {
                        saveToGallery(photo);
                    }
                })
            .show();
    }

    @Override
    public void storePage(int game) {
        openStore(gamePackages[game - 1]);
    }

    @Override
    public void showGamesList() {
        new AlertDialog.Builder(activity)
            .setItems(gameNames, (dialog, which) -> leaving.gameLink(which + 1))
            .show();
    }

    private void sendPhoto(File photo) {
        Uri uri =
            FileProvider.getUriForFile(activity, photoAuthority(activity.getPackageName()), photo);
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType(PHOTO_TYPE);
        send.putExtra(Intent.EXTRA_STREAM, uri);
        send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
        activity.startActivity(Intent.createChooser(send, null));
    }

    private void saveToGallery(File photo) {
        ContentValues values = new ContentValues();
        values.put(MediaStore.MediaColumns.DISPLAY_NAME,
            "Makeover " + System.currentTimeMillis() + ".png");
        values.put(MediaStore.MediaColumns.MIME_TYPE, PHOTO_TYPE);
        values.put(MediaStore.MediaColumns.RELATIVE_PATH,
            Environment.DIRECTORY_PICTURES + "/" + GALLERY_FOLDER);
        ContentResolver resolver = activity.getContentResolver();
        Uri item = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        if (item == null) {
            return;
        }
        try (InputStream in = new FileInputStream(photo);
             OutputStream out = resolver.openOutputStream(item)) {
            // A provider may answer with no stream at all.
            if (out == null) {
                throw new FileNotFoundException("no stream for " + item);
            }
            byte[] buffer = new byte[64 * 1024];
            for (int n = in.read(buffer); n > 0; n = in.read(buffer)) {
                out.write(buffer, 0, n);
            }
        } catch (IOException e) {
            Log.w(LOG_TAG, "photo not saved to the gallery: " + e.getMessage());
            resolver.delete(item, null, null);
        }
    }

    // The store app when there is one, else the store's web page; a device with neither (no
    // browser either, as on some children's tablets) opens nothing.
    private void openStore(String packageName) {
        if (!open(STORE + packageName) && !open(STORE_PAGE + packageName)) {
            Log.w(LOG_TAG, "no app opens the store page of " + packageName);
        }
    }

    private boolean open(String uri) {
        try {
            activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(uri)));
            return true;
        } catch (ActivityNotFoundException e) {
            return false;
        }
    }
}
