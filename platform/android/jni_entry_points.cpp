// The library's face to Java: JNI_OnLoad and the native methods of the host activity class,
// exported under the standard JNI names for the class path the build was configured with.
#include <jni.h>

#include "bridge/host_channel.h"
#include "bridge/reward_callback.h"
#include "platform/android/android_game.h"
#include "platform/android/java_env.h"

// MAKEOVER_JNI_PREFIX is "Java_" and the host class path in its JNI form, from the build; no
// method name here has a character to escape.
#define MAKEOVER_JNI_PASTE(prefix, method) prefix##_##method
#define MAKEOVER_JNI_NAME(prefix, method) MAKEOVER_JNI_PASTE(prefix, method)
#define HOST_NATIVE(method) \
    extern "C" JNIEXPORT void JNICALL MAKEOVER_JNI_NAME(MAKEOVER_JNI_PREFIX, method)

// Here FindClass sees the classes of the loader that loaded the library, the app's own.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    keep_java_vm(vm);
    JNIEnv* env = java_env();
    if (!env)
        return JNI_VERSION_1_6;
    jclass host = env->FindClass(AppActivityClassName);
    if (!host)
        env->ExceptionClear();
    keep_host_class(env, host);
    if (host)
        env->DeleteLocalRef(host);
    return JNI_VERSION_1_6;
}

HOST_NATIVE(nativeInit)
(JNIEnv* env, jclass, jstring data_dir, jstring language, jstring preferences_dir,
 jstring preferences_name, jstring asset_dir, jint width, jint height) {
    android_game::start({utf8_string(env, data_dir), utf8_string(env, preferences_dir),
                         utf8_string(env, preferences_name), utf8_string(env, asset_dir)},
                        utf8_string(env, language),
                        {static_cast<float>(width), static_cast<float>(height)}, env);
}

HOST_NATIVE(nativeSurfaceCreated)(JNIEnv*, jclass) {
    android_game::surface_created();
}

HOST_NATIVE(nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
    android_game::resize({static_cast<float>(width), static_cast<float>(height)});
}

HOST_NATIVE(nativeFrame)(JNIEnv*, jclass, jdouble seconds) {
    android_game::frame(seconds);
}

HOST_NATIVE(nativeTouchBegan)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
    android_game::touch(stage::TouchPhase::began, pointer, {x, y});
}

HOST_NATIVE(nativeTouchMoved)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
    android_game::touch(stage::TouchPhase::moved, pointer, {x, y});
}

HOST_NATIVE(nativeTouchEnded)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
    android_game::touch(stage::TouchPhase::ended, pointer, {x, y});
}

HOST_NATIVE(nativeTouchCancelled)(JNIEnv*, jclass, jint pointer, jfloat x, jfloat y) {
    android_game::touch(stage::TouchPhase::cancelled, pointer, {x, y});
}

HOST_NATIVE(nativeBackKey)(JNIEnv*, jclass, jboolean pressed) {
    android_game::back_key(pressed != JNI_FALSE);
}

HOST_NATIVE(nativePause)(JNIEnv*, jclass) {
    android_game::pause();
}

HOST_NATIVE(nativeResume)(JNIEnv*, jclass) {
    android_game::resume();
}

HOST_NATIVE(nativeTrimMemory)(JNIEnv*, jclass, jint level) {
    android_game::trim_memory(level);
}

// The host reports a rewarded video watched to its end, from any thread.
HOST_NATIVE(callCppMethod)(JNIEnv*, jclass) {
    on_rewarded_video_completed();
}
