/*
 * Tests a settings store that keeps booleans and ints in an XML file of Android's preferences
 * format. A test gets a temporary folder of its own, often plants files there, opens a store, sets
 * and flushes values, and then checks the disk with helpers that bypass the store. Besides the
 * main file, the names next to it matter: .lastgood is the store's own copy, .bak is Android's
 * backup, and .damaged holds a file that was set aside. The captured log shows whether the store
 * reported trouble. Later tests add batches, threads and child processes, some of them killed
 * while writing.
 */
#include "stage/store/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/asset_folder.h"
#include "tests/support/pipe_records.h"

namespace stage {
namespace {

// WritesTheAndroidMapFormat compares a flushed file with this text byte for byte, so spacing and
// order count: hair stands before temp although that test sets temp first.
constexpr const char* kAndroidFile =
    "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
    "<map>\n"
    "    <boolean name=\"hair\" value=\"true\" />\n"
    "    <int name=\"temp\" value=\"1\" />\n"
    "</map>\n";

// Entries the game never writes but another writer of the same file may have left.
constexpr const char* kForeignFile =
    "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
    "<map>\n"
    "    <string name=\"player\">Ann &amp; &lt;Bo&gt;</string>\n"
    "    <string name=\"spaces\">   </string>\n"
    "    <long name=\"installed\" value=\"1700000000000\" />\n"
    "    <float name=\"ratio\" value=\"0.75\" />\n"
    "    <set name=\"seen\">\n"
    "        <string>intro</string>\n"
    "        <string>hub</string>\n"
    "    </set>\n"
    "    <boolean name=\"dress\" value=\"true\" />\n"
    "    <int name=\"broken\" value=\"12abc\" />\n"
    "    <boolean name=\"unsure\" value=\"yes\" />\n"
    "</map>\n";

// The entries of kForeignFile that a rewrite has to keep as they are. dress is left out because it
// is a boolean the store can read itself.
constexpr const char* kForeignNames[] = {"player", "spaces", "installed", "ratio",
                                         "seen",   "broken", "unsure"};

// Exactly what a store holding nothing but temp writes, so it serves both as a planted file and as
// the expected result.
std::string int_file(int temp) {
    return std::string("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n") +
           "    <int name=\"temp\" value=\"" + std::to_string(temp) + "\" />\n</map>\n";
}

// Replaces the whole file. Binary mode leaves the bytes alone, and the temporary stream closes at
// the end of the statement, so the next line can already read the file.
void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Well-formed XML is not enough: with another root, such as html, the file counts as damaged too.
bool parses_as_map(const std::string& path) {
    pugi::xml_document doc;
    return doc.load_file(path.c_str()) && doc.child("map");
}

// Raw output without indentation leaves the layout out, so an element compares equal in two
// documents that are laid out differently.
std::string element_xml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Holds the file open, so its inode cannot be reused and a replacement always shows.
class HeldFile {
  public:
    explicit HeldFile(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY)) {}
    ~HeldFile() { ::close(fd_); }
    // Device and inode together identify a file. A new file renamed to the path changes them,
    // while bytes written into the same file do not. The result is also false when the path no
    // longer exists.
    bool still_in_place() const {
        struct stat held {};
        struct stat current {};
        return ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &current) == 0 &&
               held.st_ino == current.st_ino && held.st_dev == current.st_dev;
    }

  private:
    std::string path_;
    int fd_;
};

class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/settings_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string file() const { return folder_ + "/prefs.xml"; }
    std::vector<std::string> log_lines() const { return log_.lines(); }

    std::string folder_;
    test_assets::LogCapture log_;
};

TEST_F(SettingsTest, ValuesSurviveAReopenedStore) {
    // The third key holds characters that XML must escape, and the ints below include both ends of
    // the range. The inner block ends the first store, so the second one can get the values only
    // from the file.
    constexpr std::pair<const char*, bool> kBools[] = {
        {"hair", true}, {"dress", false}, {"a&b <\"quoted\">", true}};
    constexpr std::pair<const char*, int> kInts[] = {{"temp", 1},      {"set_language", 11},
                                                     {"negative", -7}, {"zero", 0},
                                                     {"max", INT_MAX}, {"min", INT_MIN}};
    {
        auto settings = Settings::open(file());
        for (const auto& [key, value] : kBools)
            settings->set_bool(key, value);
        for (const auto& [key, value] : kInts)
            settings->set_int(key, value);
        settings->flush();
    }
    auto reopened = Settings::open(file());
    // The fallback is the opposite of the expected value, so a lost key cannot pass by returning
    // it.
    for (const auto& [key, value] : kBools)
        EXPECT_EQ(reopened->get_bool(key, !value), value) << key;
    // No key was given the value 5, so a fallback would show here as well.
    for (const auto& [key, value] : kInts)
        EXPECT_EQ(reopened->get_int(key, 5), value) << key;
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(SettingsTest, KeysNeverWrittenReadFalseAndZero) {
    write_text(file(), kAndroidFile);
    auto settings = Settings::open(file());
    EXPECT_FALSE(settings->get_bool("makeuplens"));
    EXPECT_EQ(settings->get_int("set_language"), 0);
    EXPECT_TRUE(settings->get_bool("makeuplens", true));
    EXPECT_EQ(settings->get_int("set_language", 4), 4);
}

TEST_F(SettingsTest, MissingFileIsAnEmptyStoreUntilTheFirstFlush) {
    auto settings = Settings::open(file());
    EXPECT_FALSE(settings->get_bool("hair"));
    // Nothing has been set yet, so this flush must not even create an empty map.
    settings->flush();
    EXPECT_FALSE(std::filesystem::exists(file()));
    settings->set_int("temp", 1);
    settings->flush();
    EXPECT_TRUE(parses_as_map(file()));
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(SettingsTest, WritesTheAndroidMapFormat) {
    auto settings = Settings::open(file());
    settings->set_int("temp", 1);
    settings->set_bool("hair", true);
    settings->flush();
    EXPECT_EQ(read_text(file()), kAndroidFile);
    // One flush leaves two equal files, the main one and the copy that a later open falls back on.
    // The copy may not be called .bak, because a file of that name is restored over the main one
    // when a store opens.
    EXPECT_EQ(read_text(file() + ".lastgood"), kAndroidFile);
    EXPECT_FALSE(std::filesystem::exists(file() + ".bak")) << "the name of Android's own backup";
}

TEST_F(SettingsTest, ReadOfAnotherTypeGivesTheFallback) {
    write_text(file(), kForeignFile);
    auto settings = Settings::open(file());
    // A key holds one value of one type, and the last write decides: now_int ends as the int 8 and
    // now_bool as true.
    settings->set_bool("now_int", true);
    settings->set_int("now_int", 8);
    settings->set_int("now_bool", 3);
    settings->set_bool("now_bool", true);
    // broken and unsure have a fitting element but an unreadable value: 12abc is no int, and yes
    // is no boolean.
    constexpr const char* kNotBool[] = {"player", "installed", "ratio",  "seen",
                                        "broken", "unsure",    "now_int"};
    constexpr const char* kNotInt[] = {"player", "installed", "ratio",   "seen",
                                       "broken", "dress",     "now_bool"};
    // Each key is read with both fallbacks, since a stored value could match a single one by
    // chance.
    for (const char* key : kNotBool) {
        EXPECT_TRUE(settings->get_bool(key, true)) << key;
        EXPECT_FALSE(settings->get_bool(key, false)) << key;
    }
    for (const char* key : kNotInt)
        EXPECT_EQ(settings->get_int(key, -3), -3) << key;
    EXPECT_TRUE(settings->get_bool("dress"));
    EXPECT_TRUE(settings->get_bool("now_bool"));
    EXPECT_EQ(settings->get_int("now_int"), 8);
}

TEST_F(SettingsTest, ForeignEntriesAreWrittenBackUnchanged) {
    write_text(file(), kForeignFile);
    {
        auto settings = Settings::open(file());
        // Without a new value the flush would leave the file untouched, and the comparison below
        // would prove nothing.
        settings->set_bool("hair", true);
        settings->flush();
    }
    pugi::xml_document before;
    pugi::xml_document after;
    // By default pugixml drops text made up of whitespace alone. This flag keeps it when it is an
    // element's only content, so the three spaces of the entry "spaces" take part in the
    // comparison.
    ASSERT_TRUE(
        before.load_string(kForeignFile, pugi::parse_default | pugi::parse_ws_pcdata_single));
    ASSERT_TRUE(
        after.load_file(file().c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    for (const char* name : kForeignNames) {
        const auto old_node = before.child("map").find_child_by_attribute("name", name);
        const auto new_node = after.child("map").find_child_by_attribute("name", name);
        ASSERT_TRUE(new_node) << name;
        EXPECT_EQ(element_xml(new_node), element_xml(old_node)) << name;
    }
    EXPECT_STREQ(after.child("map").find_child_by_attribute("name", "hair").name(), "boolean");
}

TEST_F(SettingsTest, FlushWithoutAChangeLeavesTheFileAlone) {
    auto settings = Settings::open(file());
    settings->set_bool("hair", true);
    settings->set_int("temp", 1);
    settings->flush();
    const HeldFile flushed(file());
    settings->flush();
    EXPECT_TRUE(flushed.still_in_place()) << "flush with nothing written";
    // Setting the values that are already stored does not count as a change, so the next flush has
    // nothing to write.
    settings->set_bool("hair", true);
    settings->set_int("temp", 1);
    settings->flush();
    EXPECT_TRUE(flushed.still_in_place()) << "flush after writing the same values";
    // A real change has to replace the file. This also shows that HeldFile can notice a
    // replacement, which gives the two checks above their meaning.
    settings->set_int("temp", 2);
    settings->flush();
    EXPECT_FALSE(flushed.still_in_place()) << "flush after a change";
}

TEST_F(SettingsTest, ReopenedStoreDoesNotRewriteUntilWritten) {
    write_text(file(), kAndroidFile);
    const HeldFile original(file());
    {
        auto settings = Settings::open(file());
        settings->flush();
    }
    EXPECT_TRUE(original.still_in_place());
}

TEST_F(SettingsTest, ObserverReceivesEveryWriteAsText) {
    auto settings = Settings::open(file());
    std::vector<std::pair<std::string, std::string>> seen;
    settings->set_write_observer([&](const std::string& key, const std::string& value) {
        seen.emplace_back(key, value);
        // This already reads 1 during the first call, so a value is stored before the observer
        // hears of it, and reading here must not wait on the write in progress.
        EXPECT_EQ(settings->get_int("temp"), 1);  // the store may be read from the observer
    });
    settings->set_int("temp", 1);
    settings->set_bool("hair", true);
    settings->set_bool("hair", true);
    settings->set_bool("dress", false);
    settings->set_int("temp", 1);
    // Writes that change nothing are reported too: hair and temp appear twice, which makes five
    // entries for five calls.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"temp", "1"}, {"hair", "true"}, {"hair", "true"}, {"dress", "false"}, {"temp", "1"}};
    EXPECT_EQ(seen, expected);
}

// Null and an empty string are different cases: null plants no file, while "" plants a file of
// zero bytes, which counts as damaged.
struct DamageCase {
    const char* name;
    const char* main;    // nullptr: no file
    const char* backup;  // nullptr: no file
    int temp;            // the value the store starts with
};

// Files cut short, empty, XML that is no map, and plain bytes, with and without a good backup.
constexpr DamageCase kDamageCases[] = {
    {"no_files", nullptr, nullptr, 0},
    {"good_main_wins", "<map><int name=\"temp\" value=\"1\" /></map>", "<map/>", 1},
    {"no_main_uses_backup", nullptr, "<map><int name=\"temp\" value=\"2\" /></map>", 2},
    {"cut_main", "<map>\n    <int name=\"temp\" value=\"1\" />\n",
     "<map><int name=\"temp\" value=\"2\" /></map>", 2},
    {"empty_main", "", "<map><int name=\"temp\" value=\"2\" /></map>", 2},
    {"main_not_a_map", "<html><int name=\"temp\" value=\"1\" /></html>",
     "<map><int name=\"temp\" value=\"2\" /></map>", 2},
    {"main_bytes", "\x01\x02\xff\xfe garbage", "<map><int name=\"temp\" value=\"2\" /></map>", 2},
    {"both_damaged", "<map><int", "<map></mop>", 0},
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsDamageTest : public SettingsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(SettingsDamageTest, DamagedFileIsReportedKeptAsideAndTheBackupUsed) {
    const DamageCase& c = GetParam();
    const std::string backup = file() + ".lastgood";
    // Collects what the store should set aside, judged by parsing the files here and not by the
    // store. both_damaged yields two entries, main file first, and good_main_wins yields none.
    std::vector<std::pair<std::string, std::string>> damaged;
    for (const auto& [path, text] : {std::pair{file(), c.main}, std::pair{backup, c.backup}}) {
        if (!text)
            continue;
        write_text(path, text);
        if (!parses_as_map(path))
            damaged.emplace_back(path, text);
    }
    auto settings = Settings::open(file());
    EXPECT_EQ(settings->get_int("temp"), c.temp);
    const std::vector<std::string> lines = log_lines();
    // One log line is expected for each damaged file, in the order main file, then copy. The
    // assertion also keeps lines[i] below within range.
    ASSERT_EQ(lines.size(), damaged.size());
    for (size_t i = 0; i < damaged.size(); ++i) {
        const auto& [path, text] = damaged[i];
        EXPECT_NE(lines[i].find(path), std::string::npos) << lines[i];
        // This holds while the store is open and nothing was flushed. In
        // DamagedCopiesNeverReplaceEarlierOnes the main file is back once the store has ended.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(read_text(path + ".damaged"), text);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsDamageTest, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, DamagedCopiesNeverReplaceEarlierOnes) {
    // Both names are taken, so the next damaged file has to move on to the first free number,
    // .damaged.2.
    write_text(file() + ".damaged", "first");
    write_text(file() + ".damaged.1", "second");
    write_text(file(), "third");
    write_text(file() + ".lastgood", int_file(7));
    {
        auto settings = Settings::open(file());
        EXPECT_EQ(settings->get_int("temp"), 7);
    }
    EXPECT_EQ(read_text(file() + ".damaged"), "first");
    EXPECT_EQ(read_text(file() + ".damaged.1"), "second");
    EXPECT_EQ(read_text(file() + ".damaged.2"), "third");
    // No value was set, yet the 7 recovered from the copy is in the main file by the time the
    // store has ended.
    EXPECT_EQ(read_text(file()), int_file(7)) << "the main file is put back";
}

// Something that is no settings file stands in the file's place.
struct HostileFile {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, which lets the table be
    // constexpr.
    void (*make)(const std::string& path);
};

// A fifo without a writer would block an ordinary open for reading, so the store has to see what
// kind of file it is before it reads. The binary text begins with a NUL, which is why its length
// of 7 is given.
constexpr HostileFile kHostileFiles[] = {
    {"folder",
     [](const std::string& path) {
         std::filesystem::create_directory(path);
         write_text(path + "/inside", "x");
     }},
    {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"fifty_megabytes",
     [](const std::string& path) {
         // 50 << 20 makes a value of 52,428,800 characters. The XML is well formed and holds temp
         // 3, but the test expects the 7 of the copy, so size alone is a reason to set a file
         // aside.
         write_text(path, "<map><string name=\"big\">" + std::string(50 << 20, 'a') +
                              "</string><int name=\"temp\" value=\"3\" /></map>");
     }},
    {"cut_short", [](const std::string& path) { write_text(path, "<map>\n    <int name=\"te"); }},
    {"binary",
     [](const std::string& path) { write_text(path, std::string("\0\x89PNG\x1a\n", 7)); }},
};

class SettingsHostileFileTest : public SettingsTest,
                                public testing::WithParamInterface<HostileFile> {};

TEST_P(SettingsHostileFileTest, IsKeptAsideOnceAndTheLastGoodCopyUsed) {
    // None of the hostile files holds a 7, so reading 7 shows that the value came from the copy.
    write_text(file() + ".lastgood", int_file(7));
    GetParam().make(file());
    auto settings = Settings::open(file());
    EXPECT_EQ(settings->get_int("temp"), 7);
    const std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged file " + file()), std::string::npos) << lines[0];
    EXPECT_TRUE(std::filesystem::exists(file() + ".damaged"));
    settings->set_int("temp", 8);
    settings->flush();
    EXPECT_EQ(read_text(file()), int_file(8)) << "a regular file is back in its place";
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsHostileFileTest, testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The entries have to be whole lines with their newline, since the closing tag is appended
// directly.
std::string map_file(const std::string& entries) {
    return std::string("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n") +
           entries + "</map>\n";
}

// nested(2) puts <a><a></a></a> inside the set. It all stays on one line because the test using it
// searches the written file line by line.
std::string nested(int depth) {
    std::string text = "    <set name=\"deep\">";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</set>\n";
}

// Files that parse but hold what the game never writes: each is read as Android's reader
// reads it, nothing is set aside, and every element that is not the game's own is written back
// byte for byte.
struct ParsedCase {
    std::string name;
    // Takes the place of the XML declaration, which the test cuts off.
    std::string before;   // written ahead of the map
    std::string foreign;  // elements kept as found, one a line
    std::string own;      // the game's elements
    int temp;             // what "temp" reads (-1: no int of that name)
};

// A temp of -1 is the fallback coming back: neither true nor 99999999999999999999 reads as an int,
// and -2147483649 is one below the smallest 32-bit int. Among duplicate keys the last one wins, so
// 1 followed by 2 reads 2. In entity_expansion a single &d; would grow to 10 * 8 * 8 * 8 = 5,120
// characters, but the references have to come back unexpanded.
const ParsedCase kParsedCases[] = {
    {"wrong_types", "",
     "    <boolean name=\"hair\" value=\"1\" />\n    <int name=\"temp\" value=\"true\" />\n"
     "    <string name=\"dress\">true</string>\n",
     "", -1},
    {"huge_values", "",
     "    <int name=\"temp\" value=\"99999999999999999999\" />\n"
     "    <int name=\"shoes\" value=\"-2147483649\" />\n",
     "", -1},
    {"duplicate_keys", "", "",
     "    <int name=\"temp\" value=\"1\" />\n    <int name=\"temp\" value=\"2\" />\n", 2},
    {"deep_nesting", "", nested(100000), "    <int name=\"temp\" value=\"3\" />\n", 3},
    {"entity_expansion",
     "<!DOCTYPE map [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n",
     "    <string name=\"lol\">&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</string>\n",
     "    <int name=\"temp\" value=\"4\" />\n", 4},
    {"android_escapes_and_names", "",
     "    <string name=\"cr\">a&#13;b&#0;c&#10;</string>\n"
     "    <string name=\"\">empty name</string>\n    <long value=\"5\" />\n"
     "    <string name=\"quoted\" >say &quot;hi&quot;<!-- kept --></string>\n",
     "    <int name=\"temp\" value=\"5\" />\n", 5},
    // The parser's copy of a name ends at a NUL: "a&#0;" and "a" are two names all the same.
    {"names_with_a_nul", "",
     "    <string name=\"a&#0;\">one</string>\n    <string name=\"a\">two</string>\n"
     "    <string name=\"&#x0;b\">three</string>\n    <string name=\"\">four</string>\n"
     "    <boolean name=\"temp&#0;\" value=\"true\" />\n",
     "    <int name=\"temp\" value=\"6\" />\n", 6},
};

void PrintTo(const ParsedCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsParsedFileTest : public SettingsTest,
                               public testing::WithParamInterface<ParsedCase> {};

TEST_P(SettingsParsedFileTest, IsReadAsAndroidReadsItAndForeignEntriesKeepTheirBytes) {
    const ParsedCase& c = GetParam();
    const std::string text = map_file(c.own + c.foreign);
    // Drops everything ahead of <map>, so that c.before opens the file. The search cannot fail,
    // because map_file() always writes the tag.
    write_text(file(), c.before + text.substr(text.find("<map>")));
    {
        auto settings = Settings::open(file());
        EXPECT_EQ(settings->get_int("temp", -1), c.temp);
        // A new key gives the flush something to write; otherwise the bytes checked below would be
        // the planted ones.
        settings->set_bool("makeuplens", true);
        settings->flush();
    }
    EXPECT_TRUE(log_lines().empty());
    EXPECT_FALSE(std::filesystem::exists(file() + ".damaged"));
    const std::string written = read_text(file());
    std::istringstream lines(c.foreign);
    // A foreign element fills one line, so finding that line with its newline shows that its bytes
    // are unchanged. Where it stands in the file is not checked.
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << "\nin\n" << written;
    // Opens the rewritten file once more, so a rewrite that changed how temp reads would show.
    EXPECT_EQ(Settings::open(file())->get_int("temp", -1), c.temp);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsParsedFileTest, testing::ValuesIn(kParsedCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsTest, AnAndroidBackupIsRestoredOverTheFileAsAndroidsReaderDoes) {
    // Android's writer was stopped half way: its backup is the file as it was.
    write_text(file(), "<map>\n    <int name=\"te");
    write_text(file() + ".bak", int_file(5));
    auto settings = Settings::open(file());
    EXPECT_EQ(settings->get_int("temp"), 5);
    // The backup is used up by the restore, and the half-written main file is dropped without a
    // .damaged copy, unlike one replaced from .lastgood.
    EXPECT_FALSE(std::filesystem::exists(file() + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(file() + ".damaged"));
    settings->set_int("temp", 6);
    settings->flush();
    EXPECT_EQ(read_text(file()), int_file(6));
    EXPECT_FALSE(std::filesystem::exists(file() + ".bak"));
}

TEST_F(SettingsTest, ABatchOfWritesReachesTheDiskInOneFlushAtItsEnd) {
    auto settings = Settings::open(file());
    {
        Settings::Batch batch(*settings);
        settings->set_int("temp", 1);
        settings->flush();
        {
            // Batches nest, and the end of an inner one writes nothing; only the end of the
            // outermost does.
            Settings::Batch inner(*settings);
            settings->set_bool("hair", true);
            settings->flush();
        }
        EXPECT_FALSE(std::filesystem::exists(file())) << "held back until the outer batch ends";
        // A flush of another thread is not held back by this thread's batch.
        std::thread([&] {
            settings->set_bool("dress", true);
            settings->flush();
        }).join();
        EXPECT_NE(read_text(file()).find("\"dress\" value=\"true\""), std::string::npos);
        settings->set_int("temp", 2);
        settings->flush();
        // The other thread's flush wrote the whole store, including the 1 held back here. The 2
        // was set after that and waits for the batch to end.
        EXPECT_NE(read_text(file()).find("\"temp\" value=\"1\""), std::string::npos);
    }
    EXPECT_NE(read_text(file()).find("\"temp\" value=\"2\""), std::string::npos);
}

TEST_F(SettingsTest, ABatchEndingInTheBackgroundWritesOnTheStoresThreadAndLosesNothing) {
    {
        auto settings = Settings::open(file());
        {
            Settings::Batch batch(*settings, Settings::Batch::End::in_background);
            settings->set_int("temp", 1);
            settings->flush();
        }
        // The write runs on another thread, so the file may be read only after this wait.
        settings->wait_for_background_writes();
        // The flush inside the batch and the end of the batch together make one write, not two.
        EXPECT_EQ(settings->disk_writes(), 1);
        EXPECT_EQ(read_text(file()), int_file(1));
        // These batches do not wait for one another, so it is left open which of the values 2 to
        // 49 reach the disk. Only the 50 is checked, after the store has ended.
        for (int value = 2; value <= 50; ++value) {
            Settings::Batch batch(*settings, Settings::Batch::End::in_background);
            settings->set_int("temp", value);
        }
        settings->flush_in_background();
    }
    EXPECT_EQ(read_text(file()), int_file(50)) << "the last write is made before the store ends";
}

// Runs checks in a child process that has no right to write where root could; its result is
// the number of checks that failed.
int failures_without_root(const std::function<int()>& checks) {
    // Permissions are given up in a child because a process that has dropped root cannot take it
    // back. The child leaves by _exit, which runs no destructors, so it does not delete the folder
    // the parent still needs.
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group has to change first, since after setuid the process no longer has the right to
        // change it. Status 100 means that root could not be given up.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(100);
        ::_exit(checks());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives 200, so a crash cannot pass for zero failed checks.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// The flush shares the photo's durable write: a folder at the single temporary name of
// earlier versions, or at the last good copy's, stops neither file.
TEST_F(SettingsTest, SomethingAtTheOldTemporaryNamesDoesNotStopTheWrites) {
    // The inner folder keeps each of them from being empty, and no regular file can be opened for
    // writing at a name that a folder holds.
    for (const std::string& temporary : {file() + ".tmp", file() + ".lastgood.tmp"})
        std::filesystem::create_directories(temporary + "/inside");
    auto settings = Settings::open(file());
    for (int temp = 1; temp <= 2; ++temp) {
        settings->set_int("temp", temp);
        settings->flush();
        EXPECT_EQ(read_text(file()), int_file(temp));
    }
    // The main file and its copy count as one write, so two flushes make 2.
    EXPECT_EQ(settings->disk_writes(), 2);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(SettingsTest, AReadOnlyFolderKeepsTheValuesInMemoryAndSaysSoOnce) {
    write_text(file(), "<map><int");
    write_text(file() + ".lastgood", int_file(7));
    ::chmod(file().c_str(), 0644);
    ::chmod((file() + ".lastgood").c_str(), 0644);
    ::chmod(folder_.c_str(), 0555);
    // With mode 0555 the child can enter the folder and read the files but cannot create, rename
    // or delete any, so both setting the damaged file aside and writing a new one have to fail.
    const int failed = failures_without_root([this] {
        auto settings = Settings::open(file());
        int failures = settings->get_int("temp") != 7;
        // Both flushes fail, yet the log may hold one "cannot write" line for the two of them.
        for (int value : {8, 9}) {
            settings->set_int("temp", value);
            settings->flush();
        }
        failures += settings->get_int("temp") != 9;
        failures += log_.count("could not move it") != 1;
        failures += log_.count("cannot write " + file()) != 1;
        return failures;
    });
    ::chmod(folder_.c_str(), 0700);
    // The folder got its write permission back before this check, so TearDown can delete it
    // whatever the result.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(read_text(file()), "<map><int");
}

// The value of an int entry as the file on disk holds it, or nothing.
std::optional<int> int_on_disk(const std::string& path, const std::string& key) {
    pugi::xml_document doc;
    // Parses the file directly, so a value that is only in the store's memory does not count. A
    // file that is missing leaves the document empty, and the lookup then ends in nullopt.
    doc.load_file(path.c_str());
    const auto node = doc.child("map").find_child_by_attribute("int", "name", key.c_str());
    if (!node)
        return std::nullopt;
    return node.attribute("value").as_int();
}

TEST_F(SettingsTest, TwoThreadsWritingAndFlushingLoseNothing) {
    constexpr int kKeysPerThread = 40;
    auto settings = Settings::open(file());
    // Both threads add to this, so it has to be atomic.
    std::atomic<int> lost{0};
    // Whichever flush lands last, the file holds every write made before this flush started.
    const auto write_keys = [&](const std::string& prefix) {
        for (int i = 0; i < kKeysPerThread; ++i) {
            const std::string key = prefix + std::to_string(i);
            settings->set_int(key, i + 1);
            settings->flush();
            // The other thread may replace the file between the flush and this read, and its
            // version has to hold this key as well.
            if (int_on_disk(file(), key) != i + 1)
                ++lost;
        }
    };
    std::thread first(write_keys, "a");
    std::thread second(write_keys, "b");
    first.join();
    second.join();
    EXPECT_EQ(lost, 0);
    // In the end the file must hold all 80 keys, a0 to a39 and b0 to b39, each with its index plus
    // 1.
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kKeysPerThread; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(int_on_disk(file(), key), i + 1) << key;
        }
    }
}

// Continues from the value on disk, so the counter grows from one child to the next. A value is
// reported only after its flush has returned, which is what lets the parent demand it from the
// file.
[[noreturn]] void count_and_flush(const std::string& file, int report) {
    auto settings = Settings::open(file);
    for (int value = settings->get_int("counter") + 1;; ++value) {
        settings->set_int("counter", value);
        settings->flush();
        // POSIX makes a pipe write this small atomic, so a kill leaves either a whole number in
        // the pipe or none of it.
        if (::write(report, &value, sizeof value) != sizeof value)
            ::_exit(1);
    }
}

// The last value a writer reported, or `fallback` when it reported none.
int last_reported(int pipe_end, int fallback) {
    const std::vector<int> values = test_support::records_of<int>(pipe_end);
    return values.empty() ? fallback : values.back();
}

TEST_F(SettingsTest, WriterKilledAtAnyMomentLosesNoFlushedValue) {
    constexpr int kKills = 300;
    constexpr int kLongestLifeUs = 6000;
    // The seed differs on each run and is printed with a failure, so that the same sequence of
    // lifetimes can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A life of 0 to 6 milliseconds lets the kill fall before the first flush, in the middle of
    // one or between two.
    std::uniform_int_distribution<int> life_us(0, kLongestLifeUs);
    int on_disk = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(ends[0]);
            // This call does not return, so the child never goes on with the parent's loop.
            count_and_flush(file(), ends[1]);
        }
        ::close(ends[1]);
        ::usleep(static_cast<useconds_t>(life_us(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // The child is dead and the parent has closed its own write end, so reading the pipe comes
        // to an end. If the child reported nothing, the value found after the previous kill must
        // still be there.
        const int flushed = last_reported(ends[0], on_disk);
        ::close(ends[0]);
        // The backup follows the main file, so it may not exist yet.
        const std::string backup = file() + ".lastgood";
        // While nothing has been reported the main file may not exist yet; after the first report
        // it has to parse.
        ASSERT_TRUE(flushed == 0 || parses_as_map(file())) << "after kill " << kill;
        ASSERT_TRUE(!std::filesystem::exists(backup) || parses_as_map(backup))
            << "after kill " << kill;
        on_disk = Settings::open(file())->get_int("counter");
        // The writer may have been killed after a flush but before it could report it.
        ASSERT_GE(on_disk, flushed) << "after kill " << kill;
        // If 41 was the last report and the kill came after the flush of 42, the file holds 42 and
        // passes. 43 would fail, because its flush starts only after 42 has been reported.
        ASSERT_LE(on_disk, flushed + 1) << "after kill " << kill;
    }
    // At least one child must have flushed something, or the loop would have checked an empty
    // store 300 times.
    EXPECT_GT(on_disk, 0);
    // The parent opened the store after each kill, so an empty log means that it never came across
    // a damaged file.
    EXPECT_TRUE(log_lines().empty());
}

}  // namespace
}  // namespace stage
