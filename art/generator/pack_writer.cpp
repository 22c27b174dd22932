/*
 * Turns the manifest's entries into files under one folder. Each entry is expanded into tasks, one
 * per file, which are sorted by kind into pictures, sounds and others. Once the folders exist,
 * painter threads share the pictures while one more thread makes the sounds; the others run on the
 * calling thread after both have finished. Failures go to one shared collector, so a file that
 * fails does not stop the next ones, and the collector's flag becomes the result.
 */
#include "art/generator/pack_writer.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "art/generator/painter.h"
#include "art/generator/particles.h"
#include "art/generator/sound_files.h"
#include "art/generator/speech.h"
#include "art/generator/synth.h"

namespace art {
namespace {

namespace fs = std::filesystem;

struct Task {
    // Points into the manifest's entries, so the manifest must stay unchanged and alive while
    // tasks exist.
    const ManifestEntry* entry;
    int number;
    std::string file;
};

// Shared by the painter and sound threads: the mutex makes them print one at a time, and the flag
// only ever goes from true to false.
class Faults {
  public:
    void add(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::fprintf(stderr, "art: %s\n", what.c_str());
        ok_ = false;
    }
    bool ok() const { return ok_; }

  private:
    std::mutex mutex_;
    std::atomic<bool> ok_{true};
};

bool is_picture(const ManifestEntry& entry) {
    return find_painter(entry.kind) != nullptr;
}
bool is_sound(const ManifestEntry& entry) {
    return entry.kind == "sound" || entry.kind == "speech" || entry.kind == "music";
}

void paint(const Task& task, const std::string& dir, Faults& faults) {
    const ManifestEntry& e = *task.entry;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(surface);
    PaintJob job{cr, e.width, e.height, &e, task.number};
    // The lookup cannot give null here, because is_picture has already found a painter for this
    // kind.
    find_painter(e.kind)(job);
    // Cairo keeps the first error in the context, so one check after painting covers all the
    // drawing calls. It has to be read before the context is destroyed.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    const std::string path = dir + "/" + task.file;
    if (drawn != CAIRO_STATUS_SUCCESS) {
        faults.add(task.file + ": " + cairo_status_to_string(drawn));
    } else if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        faults.add("cannot write " + path);
    }
    cairo_surface_destroy(surface);
}

Clip make_sound(const ManifestEntry& e) {
    if (e.kind == "speech") {
        return speak(e.param("say"), static_cast<int>(e.number("pitch", 70)),
                     static_cast<int>(e.number("speed", 150)));
    }
    if (e.kind == "music") {
        return compose_loop(e.number("tempo", 96));
    }
    return synthesize(e.param("recipe"));
}

void make_sound_file(const Task& task, const std::string& dir, Faults& faults) {
    const Clip clip = make_sound(*task.entry);
    const std::string path = dir + "/" + task.file;
    if (clip.samples.empty()) {
        faults.add(task.file + ": no sound made");
        return;
    }
    // The ending of the file name picks the format: exactly ".wav" in lower case gives a WAV file,
    // anything else an MP3, and only the MP3 uses `kbps`.
    const bool wav = path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    const int kbps = static_cast<int>(task.entry->number("kbps", 96));
    if (!(wav ? write_wav(path, clip) : write_mp3(path, clip, kbps))) {
        faults.add("cannot write " + path);
    }
}

void copy_file(const Task& task, const std::string& dir, Faults& faults) {
    std::error_code error;
    fs::copy_file(task.entry->param("source"), dir + "/" + task.file,
                  fs::copy_options::overwrite_existing, error);
    if (error) {
        faults.add(task.file + ": cannot copy " + task.entry->param("source"));
    }
}

void make_other(const Task& task, const std::string& dir, Faults& faults) {
    const ManifestEntry& e = *task.entry;
    if (e.kind == "particles") {
        if (!write_particles(e, dir)) {
            faults.add(task.file + ": cannot write particle description");
        }
    } else if (e.kind == "copy") {
        copy_file(task, dir, faults);
    } else {
        faults.add(task.file + ": unknown kind " + e.kind);
    }
}

}  // namespace

bool write_pack(const Manifest& manifest, const std::string& pack_dir, int threads) {
    std::vector<Task> pictures, sounds, others;
    for (const ManifestEntry& e : manifest.entries) {
        const std::vector<std::string> files = e.files();
        for (size_t i = 0; i < files.size(); ++i) {
            // An entry whose first number is 0 gives number 0 to its tasks; otherwise they count
            // up from it, so with first 6 the third file gets 8.
            const Task task{&e, e.first == 0 ? 0 : e.first + static_cast<int>(i), files[i]};
            (is_picture(e) ? pictures : is_sound(e) ? sounds : others).push_back(task);
        }
    }
    std::error_code error;
    fs::remove_all(pack_dir, error);
    Faults faults;
    for (const auto* list : {&pictures, &sounds, &others}) {
        for (const Task& t : *list) {
            fs::create_directories(fs::path(pack_dir + "/" + t.file).parent_path(), error);
        }
    }
    // Speech is not thread-safe, so all sounds are made on one thread beside the painters.
    std::thread sound_thread([&] {
        for (const Task& t : sounds) {
            make_sound_file(t, pack_dir, faults);
        }
    });
    std::atomic<size_t> next{0};
    std::vector<std::thread> painters;
    // hardware_concurrency may report 0 when the count is unknown, so at least one painter is
    // started.
    for (int i = 0; i < std::max(1, threads); ++i) {
        painters.emplace_back([&] {
            // The atomic increment hands each index to exactly one thread, so no picture is
            // painted twice and a slow picture holds up only its own thread.
            for (size_t k = next++; k < pictures.size(); k = next++) {
                paint(pictures[k], pack_dir, faults);
            }
        });
    }
    for (std::thread& t : painters) {
        t.join();
    }
    sound_thread.join();
    // Particle files may build in pictures, so they come after the painting.
    for (const Task& t : others) {
        make_other(t, pack_dir, faults);
    }
    return faults.ok();
}

}  // namespace art
