#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/admob_helper.h"
#include "bridge/host_audio.h"

namespace {

namespace fs = std::filesystem;

// Every host method the web platform calls through its channel: the bridge's and the sound's
// (the page reads its assets from its own files).
std::vector<HostMethod> web_host_methods() {
    std::vector<HostMethod> methods = host_methods();
    for (const HostMethod& m : host_audio_methods())
        methods.push_back(m);
    return methods;
}

struct CheckRun {
    int status;
    std::string output;
};

class WebHost : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("makeover-web-host-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ofstream table(folder_ / "table");
        for (const HostMethod& m : web_host_methods())
            table << m.name << ' ' << m.signature << '\n';
    }
    void TearDown() override { fs::remove_all(folder_); }

    /// Runs the check of platform/web/host.js against the table, after the page's stand-ins.
    CheckRun check(const std::string& stand_ins = {}) const {
        std::vector<std::string> files{"platform/web/host.js"};
        if (!stand_ins.empty()) {
            const fs::path file = folder_ / "stand-ins.js";
            std::ofstream(file) << stand_ins;
            files.push_back(file.string());
        }
        return node("tests/web/check-host.mjs", files, folder_ / "table");
    }

    /// Runs a script of the source tree with Node.js on files (of the source tree unless
    /// absolute), its input read from `input` when given.
    static CheckRun node(const std::string& script, const std::vector<std::string>& files,
                         const fs::path& input = {}) {
        const fs::path source(MAKEOVER_SOURCE_DIR);
        std::string command = std::string(MAKEOVER_NODE) + " '" + (source / script).string() + "'";
        for (const std::string& file : files)
            command += " '" + (source / file).string() + "'";
        if (!input.empty())
            command += " < '" + input.string() + "'";
        command += " 2>&1";
        CheckRun run{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            run.output += buffer;
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    fs::path folder_;
};

TEST_F(WebHost, OffersEveryMethodOfTheModulesTableWithItsSignatureAndAnswerType) {
    const CheckRun run = check();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::to_string(web_host_methods().size()) + " host methods checked"),
              std::string::npos)
        << run.output;
}

// The page's gate against its rules and 20,000 random children of each kind, in the words of the
// desktop host's and the reference host's gates.
TEST_F(WebHost, AsksTheGateOfTheOtherHostsWhichARandomChildPassesLessThanOnceInAHundred) {
    const CheckRun run =
        node("tests/web/check-gate.mjs",
             {"platform/web/grown_up_gate.js", "platform/desktop/grown_up_gate.cpp",
              "platform/android/java/reference/makeover/host/GrownUpGate.java"});
    std::printf("%s", run.output.c_str());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the gate checked, 0 faults"), std::string::npos) << run.output;
}

// The check itself, on a page whose own host stands in for methods of host.js.
struct FaultCase {
    const char* name;
    const char* stand_ins;
    const char* reported;
};

TEST_F(WebHost, ACheckFailsOnAMissingMethodAWrongSignatureOrAWrongAnswer) {
    const FaultCase cases[] = {
        {"missing", R"(Module.host = {};
Object.defineProperty(Module.host, "rateUs", { get() { return undefined; }, set() {} });)",
         "rateUs ()V: no method"},
        {"signature", R"(Module.host = { signatures: { playEffect: "(Ljava/lang/String;Z)I" } };)",
         "playEffect (Ljava/lang/String;ZFFF)I: signature (Ljava/lang/String;Z)I"},
        {"answer", R"(Module.host = { getScaleLevel() { return "1"; } };)",
         "getScaleLevel ()F: answered \"1\", not a number"},
        {"void answer", R"(Module.host = { stopMusic() { return 0; } };)",
         "stopMusic ()V: answered 0, not nothing"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckRun run = check(c.stand_ins);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
    }
}

}  // namespace
