/*
 * Turns the text of a plist particle file into a ParticleDescription. parse_particle_description
 * indexes the top-level dictionary in a PlistDict, from which the read functions fill the fields,
 * a missing key giving a default. The picture comes last: embedded base64 data is decoded,
 * inflated and handed to Texture::decode, and a named file is fetched from the Stage's textures
 * when that yields nothing. ParticleCache keeps each result by file name, failures included.
 */
#include "stage/assets/particle_description.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include "stage/assets/files.h"
#include "stage/assets/texture.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"

namespace stage {
namespace {

// An embedded picture inflates to at most this: more than any picture the game decodes needs.
constexpr size_t kMaxInflatedBytes = 32 << 20;

// OpenGL blend factors, as the descriptions name them.
constexpr int gl_zero = 0;
constexpr int gl_one = 1;
constexpr int gl_src_alpha = 770;
constexpr int gl_one_minus_src_alpha = 771;

// The values of a plist's top-level dictionary, by key.
class PlistDict {
  public:
    // Pairs each key element with the node right after it. A key that appears twice keeps its last
    // value, since the later assignment replaces the earlier one.
    explicit PlistDict(pugi::xml_node dict) {
        for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
            values_[key.text().get()] = key.next_sibling();
        }
    }

    bool has(const char* key) const { return values_.count(key) != 0; }

    // The element's name decides the result: true and false give 1 and 0, while real, integer and
    // string are read as numbers. strtof stops at the first character that doesn't fit, so "12px"
    // gives 12 and a string without a number gives 0, not the fallback. The fallback covers a
    // missing key and other element types, such as a nested dict.
    float number(const char* key, float fallback = 0) const {
        const auto found = values_.find(key);
        if (found == values_.end())
            return fallback;
        const pugi::xml_node value = found->second;
        const std::string type = value.name();
        if (type == "true")
            return 1;
        if (type == "false")
            return 0;
        if (type != "real" && type != "integer" && type != "string")
            return fallback;
        return std::strtof(value.text().get(), nullptr);
    }

    // A number beyond the range of int is held at its end (a cast would be undefined).
    int integer(const char* key, int fallback = 0) const {
        const float value = number(key, static_cast<float>(fallback));
        // strtof accepts the text "nan", which fails both range tests below and would reach the
        // cast.
        if (std::isnan(value))
            return fallback;
        if (value <= static_cast<float>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        // The largest int, 2147483647, rounds up to 2147483648 as a float, so a value equal to the
        // bound is already too large to cast.
        if (value >= static_cast<float>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        return static_cast<int>(value);
    }

    bool boolean(const char* key) const { return number(key) != 0; }

    std::string text(const char* key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? std::string() : std::string(found->second.text().get());
    }

  private:
    // pugi nodes are handles into the parsed document, so the document must outlive this object.
    std::map<std::string, pugi::xml_node> values_;
};

// Builds each key from the prefix, such as startColorRed from startColor. A missing channel reads
// as 0, alpha included.
Color4F read_color(const PlistDict& dict, const std::string& prefix) {
    return {dict.number((prefix + "Red").c_str()), dict.number((prefix + "Green").c_str()),
            dict.number((prefix + "Blue").c_str()), dict.number((prefix + "Alpha").c_str())};
}

// The destination is tested first, so source 1 with destination 1 is additive. Pairs without a
// case of their own, such as 1 and 771, become normal.
BlendMode blend_mode(int source, int destination) {
    if (destination == gl_one)
        return BlendMode::additive;
    if (source == gl_one && destination == gl_zero)
        return BlendMode::none;
    return BlendMode::normal;
}

// Unknown numbers count as free, and so does a missing key, which integer reads as 0.
ParticlePositionType position_type(int value) {
    switch (value) {
        case 1:
            return ParticlePositionType::relative;
        case 2:
            return ParticlePositionType::grouped;
        default:
            return ParticlePositionType::free;
    }
}

// Gathers six bits per character and emits a byte whenever eight are there. For "TWFu", T (19) and
// W (22) give 12 bits: the top eight are 77, 'M', and four stay for the next byte; F and u then
// complete 'a' and 'n'. Fewer than eight bits left at the end are dropped.
std::string decode_base64(const std::string& text) {
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char ch : text) {
        int value;
        if (ch >= 'A' && ch <= 'Z') {
            value = ch - 'A';
        } else if (ch >= 'a' && ch <= 'z') {
            value = ch - 'a' + 26;
        } else if (ch >= '0' && ch <= '9') {
            value = ch - '0' + 52;
        } else if (ch == '+') {
            value = 62;
        } else if (ch == '/') {
            value = 63;
        } else {
            continue;  // line breaks, padding
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return bytes;
}

enum class Inflated { done, not_compressed, too_large };

// Inflates gzip or zlib data (the header tells which), to at most kMaxInflatedBytes.
Inflated inflate_data(const std::string& packed, std::string& out) {
    z_stream stream{};
    // 15 is the largest window size, and adding 32 makes zlib detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return Inflated::not_compressed;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<char> chunk(64 * 1024);
    int status;
    // All input is supplied at once, so truncated data ends the loop with an error status instead
    // of Z_STREAM_END. The size is tested after each chunk, so out can pass the limit by at most
    // one chunk of 64 KiB.
    do {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk.data(), chunk.size() - stream.avail_out);
    } while (status == Z_OK && out.size() <= kMaxInflatedBytes);
    inflateEnd(&stream);
    // Tested before the status, because the last chunk can both end the stream and pass the limit.
    if (out.size() > kMaxInflatedBytes)
        return Inflated::too_large;
    return status == Z_STREAM_END ? Inflated::done : Inflated::not_compressed;
}

// Embedded pictures are usually compressed, but a plain image is accepted as well.
std::shared_ptr<Texture> embedded_texture(const std::string& base64,
                                          const std::string& texture_name,
                                          const std::string& description_name) {
    const std::string packed = decode_base64(base64);
    std::string image;
    const Inflated inflated = inflate_data(packed, image);
    std::shared_ptr<Texture> texture;
    // This text serves the too_large case; Texture::decode replaces it when it runs.
    std::string problem = "inflates to more than " + std::to_string(kMaxInflatedBytes) + " bytes";
    if (inflated != Inflated::too_large)
        texture =
            Texture::decode(inflated == Inflated::done ? image : packed, texture_name, problem);
    if (!texture) {
        log_once(description_name + "#textureImageData", "broken embedded picture in %s (%s)",
                 description_name.c_str(), problem.c_str());
    }
    return texture;
}

// A texture file named by a description lies beside it, or else at the top of the folders.
std::shared_ptr<Texture> texture_file(const std::string& file, const std::string& name) {
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos && file.find('/') == std::string::npos) {
        // For "fx/fire.plist" naming "spark.png", this is "fx/spark.png". Its existence is tested
        // first because get would log a missing file and remember the failure.
        const std::string beside = name.substr(0, slash + 1) + file;
        if (asset_exists(beside))
            return Stage::instance().textures().get(beside);
    }
    return Stage::instance().textures().get(file);
}

std::shared_ptr<Texture> description_texture(const PlistDict& dict, const std::string& name) {
    const std::string file = dict.text("textureFileName");
    const std::string data = dict.text("textureImageData");
    std::shared_ptr<Texture> texture;
    if (!data.empty())
        texture = embedded_texture(data, file, name);
    if (!texture && !file.empty())
        texture = texture_file(file, name);
    return texture;
}

void read_common(const PlistDict& d, ParticleDescription& p) {
    p.mode = d.integer("emitterType") == 1 ? EmitterMode::radius : EmitterMode::gravity;
    p.max_particles = std::clamp(d.integer("maxParticles"), 0, kMaxParticles);
    p.duration = d.number("duration", -1);
    p.life = d.number("particleLifespan");
    p.life_var = d.number("particleLifespanVariance");
    // Without a given rate, the full count is spread over one lifespan: 100 particles living 2
    // seconds give 50 per second. A lifespan of 0 or less gives 0 and avoids the division.
    p.emission_rate = d.has("emissionRate") ? d.number("emissionRate")
                      : p.life > 0          ? static_cast<float>(p.max_particles) / p.life
                                            : 0;
    p.angle = d.number("angle");
    p.angle_var = d.number("angleVariance");
    p.source_position_var = {d.number("sourcePositionVariancex"),
                             d.number("sourcePositionVariancey")};
    p.start_size = d.number("startParticleSize");
    p.start_size_var = d.number("startParticleSizeVariance");
    p.end_size = d.number("finishParticleSize", -1);
    // The key with the capital F wins when both spellings are present; the other serves as its
    // fallback.
    p.end_size_var = d.number("FinishParticleSizeVariance", d.number("finishParticleSizeVariance"));
    p.start_color = read_color(d, "startColor");
    p.start_color_var = read_color(d, "startColorVariance");
    p.end_color = read_color(d, "finishColor");
    p.end_color_var = read_color(d, "finishColorVariance");
    p.start_spin = d.number("rotationStart");
    p.start_spin_var = d.number("rotationStartVariance");
    p.end_spin = d.number("rotationEnd");
    p.end_spin_var = d.number("rotationEndVariance");
    p.position_type = position_type(d.integer("positionType"));
    p.blend = blend_mode(d.integer("blendFuncSource", gl_src_alpha),
                         d.integer("blendFuncDestination", gl_one_minus_src_alpha));
}

// Called whatever the mode is, as is read_radius_mode, so the fields of the other mode are filled
// too. The variance keys shorten Acceleration to Accel; a respelled key would silently read as 0.
void read_gravity_mode(const PlistDict& d, ParticleDescription& p) {
    p.gravity = {d.number("gravityx"), d.number("gravityy")};
    p.speed = d.number("speed");
    p.speed_var = d.number("speedVariance");
    p.radial_accel = d.number("radialAcceleration");
    p.radial_accel_var = d.number("radialAccelVariance");
    p.tangential_accel = d.number("tangentialAcceleration");
    p.tangential_accel_var = d.number("tangentialAccelVariance");
    p.rotation_is_dir = d.boolean("rotationIsDir");
}

// maxRadius gives the radius at the start and minRadius the one at the end; nothing here requires
// the first to be the larger.
void read_radius_mode(const PlistDict& d, ParticleDescription& p) {
    p.start_radius = d.number("maxRadius");
    p.start_radius_var = d.number("maxRadiusVariance");
    p.end_radius = d.number("minRadius");
    p.end_radius_var = d.number("minRadiusVariance");
    p.rotate_per_second = d.number("rotatePerSecond");
    p.rotate_per_second_var = d.number("rotatePerSecondVariance");
}

}  // namespace

// Gives nothing for malformed XML, for a document without a dict inside a plist, and for a
// dictionary without maxParticles. A picture that fails to load leaves texture null but doesn't
// fail the parse.
std::optional<ParticleDescription> parse_particle_description(const std::string& plist_text,
                                                              const std::string& name) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plist_text.data(), plist_text.size()))
        return std::nullopt;
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict)
        return std::nullopt;
    const PlistDict values(dict);
    if (!values.has("maxParticles"))
        return std::nullopt;
    ParticleDescription description;
    read_common(values, description);
    // Asks the dictionary again because the clamped field no longer shows the excess: 12000 is
    // logged and kept to 10000, while exactly 10000 passes silently.
    if (values.number("maxParticles") > static_cast<float>(kMaxParticles)) {
        log_once(name + "#maxParticles", "particles: %s asks for %g particles, kept to %d",
                 name.c_str(), values.number("maxParticles"), kMaxParticles);
    }
    read_gravity_mode(values, description);
    read_radius_mode(values, description);
    description.texture = description_texture(values, name);
    return description;
}

std::optional<ParticleDescription> load_particle_description(const std::string& file) {
    const std::optional<std::string> text = read_asset(file);
    if (!text)
        return std::nullopt;
    std::optional<ParticleDescription> description = parse_particle_description(*text, file);
    if (!description)
        log_once(file, "not a particle description: %s", file.c_str());
    return description;
}

// Returns a copy, whose texture pointer still shares the one picture.
std::optional<ParticleDescription> ParticleCache::get(const std::string& file) {
    const auto known = descriptions_.find(file);
    if (known != descriptions_.end())
        return known->second;
    // Failures are kept too, so that each one is reported and tried only once.
    return descriptions_.emplace(file, load_particle_description(file)).first->second;
}

}  // namespace stage
