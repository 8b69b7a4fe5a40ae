/*
 * Turns one particle entry of the manifest into the text of a property list. The entry is checked
 * first, with defaults filled in for what it omits, and problems found here are thrown as
 * ManifestError naming the entry and its file. The values are then written as a flat dictionary in
 * a fixed order, some of them derived from others and some constant. The texture is also recorded
 * in the asset set as a reference.
 */
#include "assets/generator/ParticleMaker.h"

#include <stdexcept>

#include "assets/generator/Colors.h"
#include "assets/generator/ManifestError.h"
#include "assets/generator/PlistText.h"

namespace assetgen {
namespace {

// OpenGL's numeric values for these blend factors, written to the file as they are.
constexpr int kSourceAlpha = 770, kOne = 1, kOneMinusSourceAlpha = 771;

// The slash is kept: "fx/spark.plist" gives "fx/", and a path without a slash gives an empty
// string, so two bare file names count as sharing a folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Scales channels from 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2; the prefix selects
// which of the four colour groups is written.
void addColor(PlistDict& dict, const std::string& prefix, Rgba color) {
    dict.push_back(plistReal(prefix + "Red", color.r / 255.0));
    dict.push_back(plistReal(prefix + "Green", color.g / 255.0));
    dict.push_back(plistReal(prefix + "Blue", color.b / 255.0));
    dict.push_back(plistReal(prefix + "Alpha", color.a / 255.0));
}

}  // namespace

std::string makeParticles(const cJSON* entry, const std::string& where, AssetSet& set) {
    const std::string file = requireString(entry, "file", where);
    // From here on messages name the particle file as well as the manifest entry.
    const std::string at = where + " \"" + file + "\"";
    if (!file.ends_with(".plist")) throw ManifestError(at, "particle descriptions are .plist files");
    const std::string texture = requireString(entry, "texture", at);
    // Only the texture's bare file name goes into the description, so a texture in another folder
    // could not be told apart from one beside it.
    if (folderOf(texture) != folderOf(file)) throw ManifestError(at, "the texture must lie in the description's folder");
    set.refer(texture, at);

    Rgba start, finish;
    try {
        start = parseColor(stringOf(entry, "color", at, "ffffffff"));
        finish = parseColor(stringOf(entry, "endColor", at, "ffffff00"));
    } catch (const std::invalid_argument& error) {
        throw ManifestError(at, error.what());
    }
    const std::string emitter = stringOf(entry, "emitter", at, "gravity");
    if (emitter != "gravity" && emitter != "radius") throw ManifestError(at, "\"emitter\" is \"gravity\" or \"radius\"");
    const std::string blend = stringOf(entry, "blend", at, "normal");
    if (blend != "normal" && blend != "additive") throw ManifestError(at, "\"blend\" is \"normal\" or \"additive\"");
    const double particles = numberOf(entry, "particles", at, 30);
    // Tested before the fraction is cut off below: 0.5 is refused, while 1.9 passes and is written
    // as 1.
    if (particles < 1) throw ManifestError(at, "\"particles\" must be at least 1");
    const std::array<double, 2> gravity = pairOf(entry, "gravity", at, {0, 0});
    const std::array<double, 2> area = pairOf(entry, "area", at, {0, 0});
    // The pair is inner then outer: the first number becomes minRadius and the second maxRadius.
    const std::array<double, 2> radius = pairOf(entry, "radius", at, {0, 120});
    const double size = numberOf(entry, "size", at, 24);

    PlistDict dict;
    dict.push_back(plistInteger("maxParticles", static_cast<long long>(particles)));
    dict.push_back(plistReal("duration", numberOf(entry, "duration", at, -1)));
    dict.push_back(plistReal("particleLifespan", numberOf(entry, "life", at, 1)));
    dict.push_back(plistReal("particleLifespanVariance", numberOf(entry, "lifeVariance", at, 0.2)));
    dict.push_back(plistReal("angle", numberOf(entry, "angle", at, 90)));
    dict.push_back(plistReal("angleVariance", numberOf(entry, "spread", at, 30)));
    dict.push_back(plistInteger("blendFuncSource", kSourceAlpha));
    // Both modes weight the particle by its alpha; additive keeps the full background, while
    // normal dims it by the particle's alpha.
    dict.push_back(plistInteger("blendFuncDestination", blend == "additive" ? kOne : kOneMinusSourceAlpha));
    addColor(dict, "startColor", start);
    // Zero variance gives every particle exactly the start colour; the finish colour is treated
    // alike.
    addColor(dict, "startColorVariance", {0, 0, 0, 0});
    addColor(dict, "finishColor", finish);
    addColor(dict, "finishColorVariance", {0, 0, 0, 0});
    dict.push_back(plistReal("startParticleSize", size));
    // The spread and the default end size follow the start size: 24 gives a variance of 6 and an
    // end size of 12, unless endSize is given.
    dict.push_back(plistReal("startParticleSizeVariance", size / 4));
    dict.push_back(plistReal("finishParticleSize", numberOf(entry, "endSize", at, size / 2)));
    dict.push_back(plistReal("finishParticleSizeVariance", 0));
    dict.push_back(plistReal("sourcePositionx", 0));
    dict.push_back(plistReal("sourcePositiony", 0));
    // The area is written as a variance around a source at 0,0, so each number is a reach to
    // either side, not a full width or height.
    dict.push_back(plistReal("sourcePositionVariancex", area[0]));
    dict.push_back(plistReal("sourcePositionVariancey", area[1]));
    dict.push_back(plistReal("rotationStart", 0));
    dict.push_back(plistReal("rotationStartVariance", 0));
    // Rotation starts at 0, so spin is the angle reached at the end of a particle's life, not a
    // speed.
    dict.push_back(plistReal("rotationEnd", numberOf(entry, "spin", at, 0)));
    dict.push_back(plistReal("rotationEndVariance", 0));
    dict.push_back(plistInteger("emitterType", emitter == "radius" ? 1 : 0));
    dict.push_back(plistReal("gravityx", gravity[0]));
    dict.push_back(plistReal("gravityy", gravity[1]));
    dict.push_back(plistReal("speed", numberOf(entry, "speed", at, 100)));
    // A quarter of the speed, so the default 100 varies by 25.
    dict.push_back(plistReal("speedVariance", numberOf(entry, "speed", at, 100) / 4));
    dict.push_back(plistReal("radialAcceleration", 0));
    dict.push_back(plistReal("radialAccelVariance", 0));
    dict.push_back(plistReal("tangentialAcceleration", 0));
    dict.push_back(plistReal("tangentialAccelVariance", 0));
    dict.push_back(plistReal("maxRadius", radius[1]));
    dict.push_back(plistReal("maxRadiusVariance", 0));
    dict.push_back(plistReal("minRadius", radius[0]));
    dict.push_back(plistReal("minRadiusVariance", 0));
    // Turning applies to the radius emitter alone, at a fixed rate the manifest cannot change.
    dict.push_back(plistReal("rotatePerSecond", emitter == "radius" ? 180 : 0));
    dict.push_back(plistReal("rotatePerSecondVariance", 0));
    // Drops the folder checked above: "fx/dot.png" is written as "dot.png".
    const size_t slash = texture.find_last_of('/');
    dict.push_back(plistString("textureFileName", slash == std::string::npos ? texture : texture.substr(slash + 1)));
    return plistDocument(dict);
}

}  // namespace assetgen
