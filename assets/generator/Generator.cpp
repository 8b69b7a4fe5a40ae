/*
 * Builds the asset set from the manifest in a fixed order. Pictures and sounds are queued as jobs,
 * run together and then added; the other kinds follow one after another on the calling thread.
 * Layouts rely on the picture sizes recorded while the queue is filled. References are checked
 * last, when every maker has had its turn at the set.
 */
#include "assets/generator/Generator.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "assets/generator/FontMaker.h"
#include "assets/generator/ImageMaker.h"
#include "assets/generator/LayoutMaker.h"
#include "assets/generator/ManifestError.h"
#include "assets/generator/ParallelJobs.h"
#include "assets/generator/ParticleMaker.h"
#include "assets/generator/PlistLayoutMaker.h"
#include "assets/generator/SkeletonMaker.h"
#include "assets/generator/ToneMaker.h"

namespace assetgen {
namespace {

constexpr int kEffectBitRate = 32;
constexpr int kMusicBitRate = 48;
constexpr double kMusicSeconds = 8;

// A file whose bytes a job makes.
struct PendingFile {
    std::string path;
    std::string where;
    // Empty until the job has run; addTo then moves it out.
    std::string bytes;
};

// Files and jobs grow in step, and each job writes only to its own file, so the jobs need no lock
// between them. Since addTo moves the bytes away, a queue is meant to be used up once.
class PendingFiles {
public:
    void add(std::string path, std::string where, std::function<std::string()> make) {
        // Shared between the list and the job, so the job's target stays put when the vectors
        // grow.
        auto file = std::make_shared<PendingFile>(PendingFile{std::move(path), std::move(where), {}});
        m_files.push_back(file);
        m_jobs.push_back([file, make = std::move(make)] { file->bytes = make(); });
    }
    // Makes them all, then adds them in the order they were listed.
    void addTo(AssetSet& set) {
        // The loop below reads the bytes, so it relies on all jobs being done when this returns.
        // The order of adding does not depend on which job ends first.
        runParallel(m_jobs);
        for (const auto& file : m_files) set.add(file->path, std::move(file->bytes), file->where);
    }

private:
    std::vector<std::shared_ptr<PendingFile>> m_files;
    std::vector<std::function<void()>> m_jobs;
};

void addImages(const Manifest& manifest, ImageSizes& sizes, PendingFiles& pending) {
    for (const ManifestEntry& entry : manifest.images()) {
        const ImageSpec spec = readImageSpec(entry.json, entry.where);
        // Recorded while queueing, not in the job, so layouts can look up a picture's size by its
        // path.
        sizes[spec.file] = {spec.width, spec.height};
        // Text is drawn here (the face cache is not shared across threads);
        // the encoding runs as a job.
        auto canvas = std::make_shared<Canvas>(drawImage(spec));
        // The lambda keeps the canvas alive until the job runs, and copying the lambda shares the
        // pixels instead of duplicating them.
        pending.add(spec.file, entry.where, [canvas] { return canvas->png(); });
    }
}

void addSounds(const Manifest& manifest, PendingFiles& pending) {
    // Tones go by the files' order, so each keeps its pitch whatever file
    // of the manifest names it.
    std::vector<ManifestPath> sounds = manifest.sounds();
    // With "b.wav" and "a.mp3" listed in that order, "a.mp3" gets tone 0 and "b.wav" tone 1. A new
    // file shifts the tones of those sorted after it.
    std::sort(sounds.begin(), sounds.end(), [](const ManifestPath& a, const ManifestPath& b) { return a.path < b.path; });
    for (size_t i = 0; i < sounds.size(); ++i) {
        const ManifestPath& sound = sounds[i];
        const Tone tone = toneFor(i);
        if (sound.path.ends_with(".mp3")) {
            // The tone is captured by value, because the local is gone by the time the job runs.
            pending.add(sound.path, sound.where, [tone] { return encodeMp3(synthesizeTone(tone), kEffectBitRate); });
        } else if (sound.path.ends_with(".wav")) {
            pending.add(sound.path, sound.where, [tone] { return encodeWav(synthesizeTone(tone)); });
        } else {
            throw ManifestError(sound.where, "\"" + sound.path + "\": sounds are .mp3 or .wav files");
        }
    }
    // Music is numbered in manifest order, without sorting, so reordering the entries changes the
    // pieces.
    int piece = 0;
    for (const ManifestPath& music : manifest.music()) {
        if (!music.path.ends_with(".mp3")) throw ManifestError(music.where, "\"" + music.path + "\": music is an .mp3 file");
        pending.add(music.path, music.where, [piece] { return encodeMp3(synthesizeMusic(piece, kMusicSeconds), kMusicBitRate); });
        ++piece;
    }
}

}  // namespace

AssetSet buildAssetSet(const Manifest& manifest) {
    AssetSet set;
    ImageSizes sizes;
    PendingFiles pending;
    addImages(manifest, sizes, pending);
    addSounds(manifest, pending);
    pending.addTo(set);
    for (const ManifestEntry& entry : manifest.skeletons()) makeSkeleton(entry.json, entry.where, set);
    for (const ManifestEntry& entry : manifest.fonts()) makeFont(entry.json, entry.where, set);
    for (const ManifestEntry& entry : manifest.particles()) {
        set.add(requireString(entry.json, "file", entry.where), makeParticles(entry.json, entry.where, set), entry.where);
    }
    for (const ManifestEntry& entry : manifest.plistLayouts()) {
        set.add(requireString(entry.json, "file", entry.where), makePlistLayout(entry.json, entry.where, set), entry.where);
    }
    for (const ManifestEntry& entry : manifest.layouts()) {
        set.add(requireString(entry.json, "file", entry.where), makeLayout(entry.json, entry.where, sizes, set), entry.where);
    }
    // Makers may refer to files that are added later, so this check has to follow all of them.
    set.checkReferences();
    return set;
}

}  // namespace assetgen
