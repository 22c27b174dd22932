/*
 * Writes particle descriptions as plist text, has the stage library parse them and checks the
 * fields, enums and textures that come out. The helpers play the part of an exporting tool:
 * plist() wraps key and value entries, while compress() and base64() pack a picture into one of
 * those values. Tables of cases drive several tests, each row holding its input and what to
 * expect. The fixture's log capture lets the tests for bad input check that a problem is reported
 * once, however often the file is loaded.
 */
#include "stage/assets/particle_description.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>

#include "stage/assets/texture.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::ParticleDescription;

// The value carries its own tags, so a case can choose the element type, such as a number written
// as a string or a bare <true/>.
struct Entry {
    std::string key;
    std::string value;  // a whole plist value element
};

// std::to_string writes six decimals, as in 0.800000. The values passed here have at most two, so
// they survive the trip through text.
std::string real(float v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// Keeps the entries in the order given and escapes nothing, so keys and values must already be
// valid XML.
std::string plist(const std::vector<Entry>& entries) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& e : entries)
        text += "  <key>" + e.key + "</key>\n  " + e.value + "\n";
    return text + "</dict>\n</plist>\n";
}

// Each three bytes become four digits of six bits. A last group of n bytes gives n + 1 digits and
// is filled up with '='. "M", byte 0x4d, makes the chunk 0x4d0000, whose first two digits are 19
// and 16, so the result is "TQ==".
std::string base64(const std::string& bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k) {
            // Bytes past the end count as zero, so the chunk has 24 bits even in a short last
            // group and the shifts below stay the same. The cast stops a negative char from
            // filling the upper bits.
            chunk = (chunk << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0);
        }
        for (size_t k = 0; k < 4; ++k)
            out += k <= n ? digits[(chunk >> (18 - 6 * k)) & 63] : '=';
        // 19 groups of four digits hold 57 input bytes. Longer data therefore also checks that the
        // reader accepts line breaks inside the value.
        if ((i / 3 + 1) % 19 == 0)
            out += '\n';  // lines of 76 characters, as plist writers do
    }
    return out;
}

// Compresses with zlib; window bits 15 make a zlib stream, 15 + 16 a gzip one.
std::string compress(const std::string& bytes, int window_bits) {
    // Zeroing the struct leaves the allocator pointers null, which makes zlib use its own
    // allocator.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer has room for the whole result, so a single deflate call with Z_FINISH can reach
    // Z_STREAM_END and no loop is needed.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    // zlib declares its input pointer without const in the default build, but deflate only reads
    // from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused zeros, which would otherwise be encoded as extra bytes after the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Opened as binary so that picture bytes come back unchanged. A file that cannot be opened gives
// an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives each test its own folder and log capture on top of the stage from StageTest, so a count of
// log lines covers that test alone.
class ParticleDescriptionTest : public test_support::StageTest {
  protected:
    // The picture is encoded by writing it to disk and reading the bytes back. Each call
    // overwrites scratch.png, and the returned string does not depend on the file afterwards.
    std::string png_bytes(int w, int h, stage::Color4B color) {
        folder_.write_png("scratch.png", test_assets::solid_image(w, h, color));
        return read_file(folder_.path("scratch.png"));
    }

    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

// Ties a plist key to the field it must fill. The field is read through a plain function pointer,
// which a lambda without captures converts to, so the table can be constexpr.
struct FieldCase {
    const char* key;
    float value;
    float (*field)(const ParticleDescription&);
};

constexpr FieldCase field_cases[] = {
    {"maxParticles", 120, [](const ParticleDescription& d) { return float(d.max_particles); }},
    {"duration", 1.5f, [](const ParticleDescription& d) { return d.duration; }},
    {"emissionRate", 33, [](const ParticleDescription& d) { return d.emission_rate; }},
    {"particleLifespan", 0.8f, [](const ParticleDescription& d) { return d.life; }},
    {"particleLifespanVariance", 0.2f, [](const ParticleDescription& d) { return d.life_var; }},
    {"angle", 90, [](const ParticleDescription& d) { return d.angle; }},
    {"angleVariance", 360, [](const ParticleDescription& d) { return d.angle_var; }},
    {"speed", 150, [](const ParticleDescription& d) { return d.speed; }},
    {"speedVariance", 25, [](const ParticleDescription& d) { return d.speed_var; }},
    {"gravityx", -3, [](const ParticleDescription& d) { return d.gravity.x; }},
    {"gravityy", -400, [](const ParticleDescription& d) { return d.gravity.y; }},
    {"radialAcceleration", 12, [](const ParticleDescription& d) { return d.radial_accel; }},
    {"radialAccelVariance", 2, [](const ParticleDescription& d) { return d.radial_accel_var; }},
    {"tangentialAcceleration", -7, [](const ParticleDescription& d) { return d.tangential_accel; }},
    {"tangentialAccelVariance", 3,
     [](const ParticleDescription& d) { return d.tangential_accel_var; }},
    {"sourcePositionVariancex", 40,
     [](const ParticleDescription& d) { return d.source_position_var.x; }},
    {"sourcePositionVariancey", 8,
     [](const ParticleDescription& d) { return d.source_position_var.y; }},
    {"startParticleSize", 64, [](const ParticleDescription& d) { return d.start_size; }},
    {"startParticleSizeVariance", 5, [](const ParticleDescription& d) { return d.start_size_var; }},
    {"finishParticleSize", 10, [](const ParticleDescription& d) { return d.end_size; }},
    {"FinishParticleSizeVariance", 4, [](const ParticleDescription& d) { return d.end_size_var; }},
    {"startColorRed", 0.9f, [](const ParticleDescription& d) { return d.start_color.r; }},
    {"startColorGreen", 0.8f, [](const ParticleDescription& d) { return d.start_color.g; }},
    {"startColorBlue", 0.7f, [](const ParticleDescription& d) { return d.start_color.b; }},
    {"startColorAlpha", 0.6f, [](const ParticleDescription& d) { return d.start_color.a; }},
    {"startColorVarianceRed", 0.1f,
     [](const ParticleDescription& d) { return d.start_color_var.r; }},
    {"startColorVarianceGreen", 0.2f,
     [](const ParticleDescription& d) { return d.start_color_var.g; }},
    {"startColorVarianceBlue", 0.3f,
     [](const ParticleDescription& d) { return d.start_color_var.b; }},
    {"startColorVarianceAlpha", 0.4f,
     [](const ParticleDescription& d) { return d.start_color_var.a; }},
    {"finishColorRed", 0.15f, [](const ParticleDescription& d) { return d.end_color.r; }},
    {"finishColorGreen", 0.25f, [](const ParticleDescription& d) { return d.end_color.g; }},
    {"finishColorBlue", 0.35f, [](const ParticleDescription& d) { return d.end_color.b; }},
    {"finishColorAlpha", 0.05f, [](const ParticleDescription& d) { return d.end_color.a; }},
    {"finishColorVarianceRed", 0.01f,
     [](const ParticleDescription& d) { return d.end_color_var.r; }},
    {"finishColorVarianceGreen", 0.02f,
     [](const ParticleDescription& d) { return d.end_color_var.g; }},
    {"finishColorVarianceBlue", 0.03f,
     [](const ParticleDescription& d) { return d.end_color_var.b; }},
    {"finishColorVarianceAlpha", 0.04f,
     [](const ParticleDescription& d) { return d.end_color_var.a; }},
    {"rotationStart", 10, [](const ParticleDescription& d) { return d.start_spin; }},
    {"rotationStartVariance", 20, [](const ParticleDescription& d) { return d.start_spin_var; }},
    {"rotationEnd", 30, [](const ParticleDescription& d) { return d.end_spin; }},
    {"rotationEndVariance", 40, [](const ParticleDescription& d) { return d.end_spin_var; }},
    {"maxRadius", 200, [](const ParticleDescription& d) { return d.start_radius; }},
    {"maxRadiusVariance", 11, [](const ParticleDescription& d) { return d.start_radius_var; }},
    {"minRadius", 6, [](const ParticleDescription& d) { return d.end_radius; }},
    {"minRadiusVariance", 1, [](const ParticleDescription& d) { return d.end_radius_var; }},
    {"rotatePerSecond", 45, [](const ParticleDescription& d) { return d.rotate_per_second; }},
    {"rotatePerSecondVariance", 9,
     [](const ParticleDescription& d) { return d.rotate_per_second_var; }},
};

// All keys go into one file, so a key that overwrote another's field would be noticed. The radius
// fields must be filled even though the description stays in gravity mode. The checks after the
// loop cover what the table leaves out: the enums, the flag and the texture must take their
// defaults.
TEST_F(ParticleDescriptionTest, ReadsEveryKeyOfAFile) {
    std::vector<Entry> entries;
    for (const FieldCase& c : field_cases)
        entries.push_back({c.key, real(c.value)});
    folder_.write("fx/star.plist", plist(entries));
    const std::optional<ParticleDescription> d = stage::load_particle_description("fx/star.plist");
    ASSERT_TRUE(d);
    for (const FieldCase& c : field_cases)
        EXPECT_FLOAT_EQ(c.field(*d), c.value) << c.key;
    EXPECT_EQ(d->mode, stage::EmitterMode::gravity);
    EXPECT_EQ(d->position_type, stage::ParticlePositionType::free);
    EXPECT_EQ(d->blend, stage::BlendMode::normal);
    EXPECT_FALSE(d->rotation_is_dir);
    EXPECT_EQ(d->texture, nullptr);
}

// The type of element must not matter: a count may be an <integer> and a life a <string>. The type
// numbers are chosen away from their defaults, so an ignored key would leave gravity or free
// behind and fail.
TEST_F(ParticleDescriptionTest, NumbersMayBeIntegersOrStringsAndFlagsBooleans) {
    const auto d =
        stage::parse_particle_description(plist({{"maxParticles", "<integer>40</integer>"},
                                                 {"particleLifespan", "<string>2.5</string>"},
                                                 {"emitterType", "<integer>1</integer>"},
                                                 {"rotationIsDir", "<true/>"},
                                                 {"positionType", "<integer>2</integer>"}}),
                                          "x.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->max_particles, 40);
    EXPECT_FLOAT_EQ(d->life, 2.5f);
    EXPECT_EQ(d->mode, stage::EmitterMode::radius);
    EXPECT_TRUE(d->rotation_is_dir);
    EXPECT_EQ(d->position_type, stage::ParticlePositionType::grouped);
}

TEST_F(ParticleDescriptionTest, MissingKeysTakeTheirDefaults) {
    const auto d = stage::parse_particle_description(
        plist({{"maxParticles", "<integer>50</integer>"}, {"particleLifespan", real(2)}}),
        "x.plist");
    ASSERT_TRUE(d);
    // 50 particles that live 2 seconds need 25 new ones a second to keep the number up.
    EXPECT_FLOAT_EQ(d->emission_rate, 25);  // max particles / life
    EXPECT_FLOAT_EQ(d->duration, -1);
    EXPECT_FLOAT_EQ(d->end_size, -1);
    EXPECT_FALSE(d->rotation_is_dir);
}

// A pair of blend function numbers as the file holds them, and the blend mode they must become.
struct EnumCase {
    int source, destination;
    stage::BlendMode blend;
};

// In these rows the destination decides: 1 gives additive and 771 gives normal, whichever of the
// two sources stands beside it, and 0 gives none.
constexpr EnumCase blend_cases[] = {
    {770, 1, stage::BlendMode::additive}, {1, 1, stage::BlendMode::additive},
    {770, 771, stage::BlendMode::normal}, {1, 771, stage::BlendMode::normal},
    {1, 0, stage::BlendMode::none},
};

TEST_F(ParticleDescriptionTest, BlendFunctionsMapToBlendModes) {
    for (const EnumCase& c : blend_cases) {
        const auto d = stage::parse_particle_description(
            plist({{"maxParticles", "<integer>1</integer>"},
                   {"blendFuncSource", "<integer>" + std::to_string(c.source) + "</integer>"},
                   {"blendFuncDestination",
                    "<integer>" + std::to_string(c.destination) + "</integer>"}}),
            "x.plist");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->blend, c.blend) << c.source << "/" << c.destination;
    }
}

TEST_F(ParticleDescriptionTest, PositionTypesByNumber) {
    // The index in this array is the number in the file, so the order of the entries is part of
    // the expectation.
    constexpr stage::ParticlePositionType types[] = {stage::ParticlePositionType::free,
                                                     stage::ParticlePositionType::relative,
                                                     stage::ParticlePositionType::grouped};
    for (int i = 0; i < 3; ++i) {
        const auto d = stage::parse_particle_description(
            plist({{"maxParticles", "<integer>1</integer>"},
                   {"positionType", "<integer>" + std::to_string(i) + "</integer>"}}),
            "x.plist");
        ASSERT_TRUE(d);
        EXPECT_EQ(d->position_type, types[i]) << i;
    }
}

// The wrapping of one embedded picture. window_bits goes straight to compress(), except that 0
// skips compression altogether.
struct EmbeddedCase {
    const char* name;
    int window_bits;  // 0: stored uncompressed
};

constexpr EmbeddedCase embedded_cases[] = {{"gzip", 15 + 16}, {"zlib", 15}, {"plain", 0}};

// The file is 3 x 3 and the embedded picture 5 x 7, so the size tells which of them was used, and
// unequal sides would reveal swapped width and height.
TEST_F(ParticleDescriptionTest, EmbeddedPictureIsDecodedAndWinsOverTheFileName) {
    folder_.write_png("fire.png", test_assets::solid_image(3, 3, {0, 0, 255, 255}));
    const std::string png = png_bytes(5, 7, {250, 10, 20, 200});
    for (const EmbeddedCase& c : embedded_cases) {
        SCOPED_TRACE(c.name);
        // Nothing in the plist says how the data is packed, so the parser has to tell gzip, zlib
        // and a bare PNG apart from the bytes.
        const std::string data = c.window_bits ? compress(png, c.window_bits) : png;
        const auto d = stage::parse_particle_description(
            plist({{"maxParticles", "<integer>1</integer>"},
                   {"textureFileName", "<string>fire.png</string>"},
                   {"textureImageData", "<string>" + base64(data) + "</string>"}}),
            "x.plist");
        ASSERT_TRUE(d);
        ASSERT_TRUE(d->texture);
        EXPECT_EQ(d->texture->size(), stage::Size(5, 7));
        // Red 250 beside alpha 200 also shows that the colours are not multiplied by alpha, which
        // would turn the red into about 196.
        EXPECT_EQ(d->texture->image().pixel(0, 0).r, 250);
        EXPECT_EQ(d->texture->image().pixel(0, 0).a, 200);
    }
}

// spark.png exists only beside the description and star.png only at the top, though both are named
// without a folder. Their sizes, 4 x 4 and 6 x 6, tell them apart.
TEST_F(ParticleDescriptionTest, TextureFileIsLookedUpBesideTheDescriptionThenAtTheTop) {
    folder_.write_png("fx/spark.png", test_assets::solid_image(4, 4, {}));
    folder_.write_png("star.png", test_assets::solid_image(6, 6, {}));
    const std::string entries[] = {"spark.png", "star.png"};
    for (const std::string& file : entries) {
        folder_.write("fx/" + file + ".plist",
                      plist({{"maxParticles", "<integer>1</integer>"},
                             {"textureFileName", "<string>" + file + "</string>"}}));
    }
    const auto beside = stage::load_particle_description("fx/spark.png.plist");
    const auto top = stage::load_particle_description("fx/star.png.plist");
    ASSERT_TRUE(beside && beside->texture);
    ASSERT_TRUE(top && top->texture);
    EXPECT_EQ(beside->texture->size(), stage::Size(4, 4));
    // Compares the textures themselves and not just their sizes: the description must use the one
    // the texture store hands out, not a second copy.
    EXPECT_EQ(top->texture, st().textures().get("star.png"));
}

// "junk" is compressed properly, so inflating works and the failure comes from decoding the
// picture. The file named beside it must then be used, with one log line under the name passed to
// the parser.
TEST_F(ParticleDescriptionTest, BrokenEmbeddedPictureFallsBackToTheFile) {
    folder_.write_png("fire.png", test_assets::solid_image(3, 3, {}));
    const auto d = stage::parse_particle_description(
        plist({{"maxParticles", "<integer>1</integer>"},
               {"textureFileName", "<string>fire.png</string>"},
               {"textureImageData", "<string>" + base64(compress("junk", 15)) + "</string>"}}),
        "x.plist");
    ASSERT_TRUE(d && d->texture);
    EXPECT_EQ(d->texture->size(), stage::Size(3, 3));
    EXPECT_EQ(log_.count("x.plist"), 1);
}

// Numbers and pictures a careless or hostile description may hold: each is bounded.
struct HostileCase {
    // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<Entry> (*entries)();  // made when the case runs: a bomb is costly to build
    const char* said;                 // part of the one log line; null for none
    // Checks the description that still comes out: hostile values are limited or dropped, but
    // loading must succeed.
    bool (*bounded)(const ParticleDescription&);
};

// Packs the bytes as gzip into an otherwise minimal description. For the bomb, 64 << 20 zero
// bytes, or 64 MiB, shrink to some tens of kilobytes, as deflate reaches about 1000 to 1 on such
// data.
std::vector<Entry> with_picture(const std::string& bytes) {
    return {{"maxParticles", "<integer>1</integer>"},
            {"textureImageData", "<string>" + base64(compress(bytes, 15 + 16)) + "</string>"}};
}

constexpr HostileCase kHostileCases[] = {
    {"max_particles_in_range_of_int",
     [] {
         // Still fits a 32-bit int, whose largest value is 2147483647, so this case tests the
         // limit alone and not the conversion.
         return std::vector<Entry>{{"maxParticles", "<integer>2000000000</integer>"}};
     },
     "kept to 10000",
     [](const ParticleDescription& d) { return d.max_particles == stage::kMaxParticles; }},
    {"max_particles_beyond_int",
     [] {
         // Far beyond what an int can hold. Converting such a float directly is undefined, so the
         // limit has to apply before the conversion.
         return std::vector<Entry>{{"maxParticles", "<real>1e30</real>"}};
     },
     "kept to 10000",
     [](const ParticleDescription& d) { return d.max_particles == stage::kMaxParticles; }},
    {"max_particles_negative",
     [] {
         // A negative count becomes 0 and, unlike one that is too large, is not logged.
         return std::vector<Entry>{{"maxParticles", "<real>-1e30</real>"}};
     },
     nullptr, [](const ParticleDescription& d) { return d.max_particles == 0; }},
    {"max_particles_nan",
     [] {
         // Comparisons with NaN are false, so a plain check against a lower and an upper limit can
         // let it through; it has to end as 0.
         return std::vector<Entry>{{"maxParticles", "<string>nan</string>"}};
     },
     nullptr, [](const ParticleDescription& d) { return d.max_particles == 0; }},
    {"types_beyond_int",
     [] {
         // Both numbers fit a float, whose largest value is about 3.4e38, but not an int. The
         // types must fall back to gravity and free without a log line.
         return std::vector<Entry>{{"maxParticles", "<integer>1</integer>"},
                                   {"emitterType", "<real>-3e38</real>"},
                                   {"positionType", "<real>3e38</real>"}};
     },
     nullptr,
     [](const ParticleDescription& d) {
         return d.mode == stage::EmitterMode::gravity &&
                d.position_type == stage::ParticlePositionType::free;
     }},
    {"gzip_bomb", [] { return with_picture(std::string(64 << 20, '\0')); }, "inflates to more than",
     [](const ParticleDescription& d) { return !d.texture; }},
    {"huge_embedded_png",
     [] {
         // Only the first 24 bytes of a PNG: the signature, the header chunk's length and name,
         // and then width and height, 0x7530 or 30000 each. No pixel data follows, so the refusal
         // must come from the header. Decoded at four bytes a pixel it would need 3.6 GB. The
         // explicit length keeps the zero bytes in the string.
         return with_picture(
             std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30", 24));
     },
     "too large to decode (30000 x 30000)",
     [](const ParticleDescription& d) { return !d.texture; }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the plain fixture, so the cases share its folder and log while the TEST_F
// tests stay free of parameters.
class HostileDescriptionTest : public ParticleDescriptionTest,
                               public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDescriptionTest, IsBoundedAndSaidOnce) {
    const HostileCase& c = GetParam();
    folder_.write("hostile.plist", plist(c.entries()));
    // The second load must give an equally limited description but add nothing to the log.
    for (int i = 0; i < 2; ++i) {
        const auto d = stage::load_particle_description("hostile.plist");
        ASSERT_TRUE(d);
        EXPECT_TRUE(c.bounded(*d));
    }
    const std::vector<std::string> lines = log_.lines();
    // A null 'said' demands a silent log. The ASSERT also protects lines[0] below.
    ASSERT_EQ(lines.size(), c.said ? 1u : 0u);
    if (c.said) {
        EXPECT_NE(lines[0].find("hostile.plist"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    }
}

// Names each test after its case instead of its index, so gzip_bomb can be picked out with a
// filter.
INSTANTIATE_TEST_SUITE_P(Descriptions, HostileDescriptionTest, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleDescriptionTest, UnusableFilesGiveNothingLoggedOnce) {
    // Moves the search root down into "pack", which puts outside.plist above it. That file is a
    // valid description, so only its name can be the reason for refusing it.
    stage::set_asset_search_paths({folder_.path("pack")});
    // The unusable inputs differ in kind: this one is no plist at all, the next is a well-formed
    // plist without any particle key, and missing.plist is never written.
    folder_.write("pack/text.plist", "just some words");
    folder_.write("pack/other.plist", plist({{"CFBundleName", "<string>app</string>"}}));
    folder_.write("outside.plist", plist({{"maxParticles", "<integer>1</integer>"}}));
    for (const std::string name :
         {"missing.plist", "text.plist", "other.plist", "../outside.plist"}) {
        SCOPED_TRACE(name);
        // Loaded twice on purpose: both calls must give nothing, while the log names the file a
        // single time.
        EXPECT_FALSE(stage::load_particle_description(name));
        EXPECT_FALSE(stage::load_particle_description(name));
        EXPECT_EQ(log_.count(name), 1);
    }
}

}  // namespace
