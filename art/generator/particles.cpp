/*
 * Writes a particle effect as an XML property list. A named style overrides some values of a table
 * of defaults, and every key of that table is written, in its order, whether or not the style sets
 * it. The manifest entry adds the start and finish colours and the texture, which is either a file
 * name or a picture read from the pack folder and stored inline, gzipped and then in base64. Such
 * a picture must therefore already be in the folder when write_particles runs.
 */
#include "art/generator/particles.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "art/generator/colour.h"

namespace art {
namespace {

// One setting, used both for the defaults and for the styles' overrides. Names are matched
// exactly, including the capital F of "FinishParticleSizeVariance", and a style key that is absent
// from the defaults would never reach the file.
struct Key {
    std::string_view name;
    double value;
};

// Every key written, in order, with the value used when a style does not set it.
constexpr Key kDefaults[] = {
    {"emitterType", 0},
    {"duration", -1},
    {"maxParticles", 50},
    {"emissionRate", 50},
    {"particleLifespan", 1},
    {"particleLifespanVariance", 0},
    {"angle", 90},
    {"angleVariance", 0},
    {"speed", 0},
    {"speedVariance", 0},
    {"gravityx", 0},
    {"gravityy", 0},
    {"radialAcceleration", 0},
    {"radialAccelVariance", 0},
    {"tangentialAcceleration", 0},
    {"tangentialAccelVariance", 0},
    {"sourcePositionx", 0},
    {"sourcePositiony", 0},
    {"sourcePositionVariancex", 0},
    {"sourcePositionVariancey", 0},
    {"startParticleSize", 20},
    {"startParticleSizeVariance", 0},
    {"finishParticleSize", -1},
    {"FinishParticleSizeVariance", 0},
    {"rotationStart", 0},
    {"rotationStartVariance", 0},
    {"rotationEnd", 0},
    {"rotationEndVariance", 0},
    {"maxRadius", 0},
    {"maxRadiusVariance", 0},
    {"minRadius", 0},
    {"minRadiusVariance", 0},
    {"rotatePerSecond", 0},
    {"rotatePerSecondVariance", 0},
    {"blendFuncSource", 770},
    {"blendFuncDestination", 771},
    {"positionType", 0},
    {"rotationIsDir", 0},
};

// These keys are written as <integer> and the rest as <real>. The list affects only the form of
// the output, so a key here must also be in the defaults to appear at all.
constexpr std::string_view kIntegerKeys[] = {"emitterType",     "maxParticles",
                                             "blendFuncSource", "blendFuncDestination",
                                             "positionType",    "rotationIsDir"};

// A falling spray and a rising steam emit for ever; every burst ends by itself within 2 s.
constexpr Key kShower[] = {{"maxParticles", 160},
                           {"emissionRate", 130},
                           {"particleLifespan", 0.7},
                           {"particleLifespanVariance", 0.15},
                           {"angle", 260},
                           {"angleVariance", 12},
                           {"speed", 240},
                           {"speedVariance", 40},
                           {"gravityy", -420},
                           {"sourcePositionVariancex", 16},
                           {"sourcePositionVariancey", 6},
                           {"startParticleSize", 16},
                           {"startParticleSizeVariance", 5},
                           {"finishParticleSize", 8}};
// Sets no duration, so the default of -1 stays and it keeps emitting. At 26 particles a second
// living about 2 s, some 52 are alive at once, which fits under the limit of 60.
constexpr Key kSteam[] = {{"maxParticles", 60},
                          {"emissionRate", 26},
                          {"particleLifespan", 2.0},
                          {"particleLifespanVariance", 0.4},
                          {"angle", 95},
                          {"angleVariance", 14},
                          {"speed", 55},
                          {"speedVariance", 15},
                          {"gravityy", 18},
                          {"tangentialAccelVariance", 12},
                          {"sourcePositionVariancex", 12},
                          {"sourcePositionVariancey", 6},
                          {"startParticleSize", 40},
                          {"startParticleSizeVariance", 10},
                          {"finishParticleSize", 110},
                          {"FinishParticleSizeVariance", 20}};
// Emits 1200 a second for 0.1 s, which is just its 120 particles. The angle of 0 give or take 180
// covers the full circle, and the small speed variance (250 to 270) with no gravity keeps them
// together as a ring. The last one is gone by 0.1 + 0.9 + 0.2 = 1.2 s.
constexpr Key kRing[] = {{"duration", 0.1},
                         {"maxParticles", 120},
                         {"emissionRate", 1200},
                         {"particleLifespan", 0.9},
                         {"particleLifespanVariance", 0.2},
                         {"angle", 0},
                         {"angleVariance", 180},
                         {"speed", 260},
                         {"speedVariance", 10},
                         {"radialAcceleration", -80},
                         {"startParticleSize", 26},
                         {"startParticleSizeVariance", 6},
                         {"finishParticleSize", 4},
                         {"blendFuncDestination", 1}};
// Also covers the full circle, but speeds from 140 to 300 fill the disc instead of leaving a ring,
// and gravity then pulls the particles down. It is over by 0.15 + 1.0 + 0.3 = 1.45 s.
constexpr Key kBurst[] = {{"duration", 0.15},
                          {"maxParticles", 80},
                          {"emissionRate", 540},
                          {"particleLifespan", 1.0},
                          {"particleLifespanVariance", 0.3},
                          {"angle", 90},
                          {"angleVariance", 180},
                          {"speed", 220},
                          {"speedVariance", 80},
                          {"gravityy", -250},
                          {"startParticleSize", 38},
                          {"startParticleSizeVariance", 10},
                          {"finishParticleSize", 10},
                          {"rotationEnd", 360},
                          {"rotationEndVariance", 90},
                          {"blendFuncDestination", 1}};
// Shoots upwards between 55 and 125 degrees. With speed 380 against gravity 600 a particle sent
// straight up turns after about 0.63 s, roughly half its life, so both the rise and the fall are
// seen. It lasts at most 0.4 + 1.5 = 1.9 s.
constexpr Key kFountain[] = {{"duration", 0.4},
                             {"maxParticles", 100},
                             {"emissionRate", 250},
                             {"particleLifespan", 1.2},
                             {"particleLifespanVariance", 0.3},
                             {"angle", 90},
                             {"angleVariance", 35},
                             {"speed", 380},
                             {"speedVariance", 60},
                             {"gravityy", -600},
                             {"sourcePositionVariancex", 20},
                             {"startParticleSize", 32},
                             {"startParticleSizeVariance", 8},
                             {"finishParticleSize", 8},
                             {"rotationEnd", 270},
                             {"rotationEndVariance", 90}};
// The one style that sets `emitterType`; it is shaped by the radius and rotation keys and leaves
// speed and gravity at 0. A particle living 1.2 s at 180 degrees a second turns through about 216
// degrees.
constexpr Key kSwirl[] = {{"emitterType", 1},
                          {"duration", 0.5},
                          {"maxParticles", 90},
                          {"emissionRate", 180},
                          {"particleLifespan", 1.2},
                          {"particleLifespanVariance", 0.2},
                          {"angle", 0},
                          {"angleVariance", 180},
                          {"maxRadius", 260},
                          {"maxRadiusVariance", 40},
                          {"minRadius", 0},
                          {"rotatePerSecond", 180},
                          {"rotatePerSecondVariance", 40},
                          {"startParticleSize", 34},
                          {"startParticleSizeVariance", 8},
                          {"finishParticleSize", 6},
                          {"blendFuncDestination", 1}};
// Ends by 0.3 + 1.4 + 0.3 = 2.0 s, right at the limit for bursts, so a longer duration or lifespan
// here would need a cut elsewhere.
constexpr Key kConfetti[] = {{"duration", 0.3},
                             {"maxParticles", 120},
                             {"emissionRate", 400},
                             {"particleLifespan", 1.4},
                             {"particleLifespanVariance", 0.3},
                             {"angle", 90},
                             {"angleVariance", 60},
                             {"speed", 320},
                             {"speedVariance", 80},
                             {"gravityy", -500},
                             {"tangentialAccelVariance", 60},
                             {"startParticleSize", 22},
                             {"startParticleSizeVariance", 6},
                             {"finishParticleSize", 18},
                             {"rotationStartVariance", 180},
                             {"rotationEnd", 720},
                             {"rotationEndVariance", 360}};
// The smallest and shortest burst: 140 a second for 0.1 s gives its 14 particles, and they are
// gone by 0.7 s.
constexpr Key kPuff[] = {{"duration", 0.1},
                         {"maxParticles", 14},
                         {"emissionRate", 140},
                         {"particleLifespan", 0.5},
                         {"particleLifespanVariance", 0.1},
                         {"angle", 90},
                         {"angleVariance", 180},
                         {"speed", 60},
                         {"speedVariance", 20},
                         {"startParticleSize", 18},
                         {"startParticleSizeVariance", 4},
                         {"finishParticleSize", 4}};
// Each particle starts tilted between -40 and 0 degrees and ends between 0 and 40, so it sways as
// it rises instead of spinning.
constexpr Key kHearts[] = {{"duration", 0.3},
                           {"maxParticles", 40},
                           {"emissionRate", 133},
                           {"particleLifespan", 1.3},
                           {"particleLifespanVariance", 0.3},
                           {"angle", 90},
                           {"angleVariance", 50},
                           {"speed", 200},
                           {"speedVariance", 60},
                           {"gravityy", -120},
                           {"sourcePositionVariancex", 30},
                           {"startParticleSize", 42},
                           {"startParticleSizeVariance", 10},
                           {"finishParticleSize", 20},
                           {"rotationStart", -20},
                           {"rotationStartVariance", 20},
                           {"rotationEnd", 20},
                           {"rotationEndVariance", 20}};

// Refers to one of the key arrays above without copying it; the count travels along because a
// pointer does not carry the array's length.
struct Style {
    std::string_view name;
    const Key* keys;
    size_t count;
    double colour_variance;  ///< spread of the start colour, for many-coloured effects
};

// N is deduced from the array, so adding or removing a key in a style needs no count to be
// updated.
template <size_t N>
constexpr Style style(std::string_view name, const Key (&keys)[N], double variance) {
    return {name, keys, N, variance};
}

constexpr Style kStyles[] = {
    style("shower", kShower, 0.05),     style("steam", kSteam, 0),
    style("ring", kRing, 0.1),          style("burst", kBurst, 0.15),
    style("fountain", kFountain, 0.2),  style("swirl", kSwirl, 0.1),
    style("confetti", kConfetti, 0.45), style("puff", kPuff, 0),
    style("hearts", kHearts, 0.1),
};

// The pointer leads into the constant table and so stays valid; null means the name is unknown,
// which makes write_particles fail.
const Style* find_style(std::string_view name) {
    for (const Style& s : kStyles) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Looks for the style's own value and otherwise gives the caller's default: for "duration", the
// burst style gives 0.15 and the shower style, which does not set it, gives -1.
double value_of(const Style& s, std::string_view key, double fallback) {
    for (size_t i = 0; i < s.count; ++i) {
        if (s.keys[i].name == key) {
            return s.keys[i].value;
        }
    }
    return fallback;
}

bool is_integer_key(std::string_view key) {
    for (const std::string_view k : kIntegerKeys) {
        if (k == key) {
            return true;
        }
    }
    return false;
}

void put(std::ostringstream& out, std::string_view key, double value, bool integer) {
    char number[32];
    // Reals keep four significant digits, so 0.15 and -420 come out as they are, but 10000 would
    // be written as 1e+04.
    std::snprintf(number, sizeof number, integer ? "%.0f" : "%.4g", value);
    out << "\t<key>" << key << "</key>\n\t" << (integer ? "<integer>" : "<real>") << number
        << (integer ? "</integer>\n" : "</real>\n");
}

void put_colour(std::ostringstream& out, const std::string& prefix, Rgba c) {
    put(out, prefix + "Red", c.r, false);
    put(out, prefix + "Green", c.g, false);
    put(out, prefix + "Blue", c.b, false);
    put(out, prefix + "Alpha", c.a, false);
}

std::string gzip(const std::string& data) {
    z_stream z{};
    // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
    // own. Both 9s are the highest settings, for compression level and for memory.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can take, so the single deflate call with
    // Z_FINISH has room to complete. It needs the initialised stream, and total_out later trims
    // the string to the bytes really written.
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Every three bytes become four digits of six bits each, so "Man" turns into "TWFu". Empty input
// gives an empty string.
std::string base64(const std::string& data) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for data
    // shorter than two bytes.
    for (; i + 2 < data.size(); i += 3) {
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise become
        // negative and overwrite the higher bits of v.
        const unsigned v = (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8 |
                           (unsigned char)data[i + 2];
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
    }
    // One or two bytes may be left over; the unused low bits are zero and "=" fills the group up
    // to four characters. "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i + 1 == data.size()) {
        const unsigned v = (unsigned char)data[i] << 16;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == data.size()) {
        const unsigned v = (unsigned char)data[i] << 16 | (unsigned char)data[i + 1] << 8;
        out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
    }
    return out;
}

bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the stream failed without end of file, which gives
    // false. An empty file still gives true, so the caller checks for that itself.
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

// Builds the whole text in memory and opens the output only at the end, so an unknown style or an
// unreadable embedded picture returns false without creating a file. The folder for the output
// must already exist.
bool write_particles(const ManifestEntry& entry, const std::string& pack_dir) {
    const Style* s = find_style(entry.param("style"));
    if (!s) {
        return false;
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    out << "\t<key>configName</key>\n\t<string>" << entry.pattern << "</string>\n";
    // Walking the defaults rather than the style's keys is what fixes the order and makes every
    // file complete.
    for (const Key& key : kDefaults) {
        put(out, key.name, value_of(*s, key.name, key.value), is_integer_key(key.name));
    }
    // An entry with one colour sets only the start; the finish then falls back to its own default,
    // not to the start colour.
    const Rgba start = parse_colour(entry.colours.size() > 0 ? entry.colours[0] : "#ffffff");
    const Rgba finish = parse_colour(entry.colours.size() > 1 ? entry.colours[1] : "#ffffff00");
    const double v = s->colour_variance;
    put_colour(out, "startColor", start);
    // The same spread goes to red, green and blue, and none to alpha, so particles differ in tint
    // but not in opacity. The finish gets half of it: 0.45 for confetti becomes 0.225.
    put_colour(out, "startColorVariance", {v, v, v, 0});
    put_colour(out, "finishColor", finish);
    put_colour(out, "finishColorVariance", {v / 2, v / 2, v / 2, 0});
    const std::string embed = entry.param("embed");
    // `embed` wins over `texture`, which is read only when no picture is embedded.
    if (!embed.empty()) {
        std::string png;
        if (!read_file(pack_dir + "/" + embed, png) || png.empty()) {
            return false;
        }
        // The compressed bytes could not stand in XML text as they are, so base64 has to come
        // after gzip.
        out << "\t<key>textureImageData</key>\n\t<string>" << base64(gzip(png)) << "</string>\n";
    } else {
        out << "\t<key>textureFileName</key>\n\t<string>" << entry.param("texture")
            << "</string>\n";
    }
    out << "</dict>\n</plist>\n";
    std::ofstream file(pack_dir + "/" + entry.pattern, std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

}  // namespace art
