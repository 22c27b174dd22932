/*
 * Tests the JNI channel against a real Java VM started inside the test process, with a Java host
 * class that records each call it gets as a line of text. A test calls through the channel and
 * then compares the lines the host recorded since the test began, the value returned and the lines
 * the channel logged. VM, host class and recorded calls outlive a single test, so the fixture
 * remembers where the recording stood at the start and puts the kept host class and the banner
 * settings back at the end. The VM has to exist before anything asks for a JNI environment.
 */
#include "platform/android/jni_host_channel.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/admob_helper.h"
#include "bridge/host_channel.h"
#include "platform/android/java_env.h"
#include "stage/base/log.h"

namespace {

// JNI allows one VM per process: made on first use, on the Java host with every method, and
// kept until the process ends. The thread that makes it is attached by the VM itself.
JavaVM* test_vm() {
    // The initializer runs once, whatever it gives: if the VM can't be made, null is kept too, and
    // each later test stops at the first assertion of SetUp instead of trying again.
    static JavaVM* vm = [] {
        std::string classpath = std::string("-Djava.class.path=") + MAKEOVER_TEST_HOST_CLASSPATH;
        std::string check_jni = "-Xcheck:jni";
        // The host serves the files of the generated pack.
        std::string assets = std::string("-Dmakeover.assets=") + MAKEOVER_PACK_DIR;
        // The options point into the three strings above, which must stay alive and unchanged
        // until JNI_CreateJavaVM returns. The count in nOptions has to match this array.
        JavaVMOption options[] = {
            {classpath.data(), nullptr}, {check_jni.data(), nullptr}, {assets.data(), nullptr}};
        // Zeroing also leaves ignoreUnrecognized false, so an option the VM does not know makes
        // the creation fail rather than being skipped.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        // java_env() is given no VM, so this has to come before its first call in SetUp.
        keep_java_vm(created);
        return created;
    }();
    return vm;
}

// GetEnv only reports: on a thread that is not attached it returns an error and attaches nothing,
// so asking does not change the answer.
bool attached(JavaVM* vm) {
    void* env = nullptr;
    return vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
}

class JniHostChannelTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(test_vm(), nullptr) << "no Java VM";
        env_ = java_env();
        ASSERT_NE(env_, nullptr);
        // A local reference, good on this thread only. SetUp, the test body and TearDown run on
        // the same thread, and TearDown deletes it.
        host_ = env_->FindClass(AppActivityClassName);
        ASSERT_NE(host_, nullptr) << "no host class " << AppActivityClassName;
        // What JNI_OnLoad does when Java loads the library.
        keep_host_class(env_, host_);
        // The host's list keeps growing from test to test, so its length now is the index of this
        // test's first call: with 5 recorded before and 2 made here, new_calls() returns entries 5
        // and 6.
        calls_before_ = host_calls().size();
        stage::reset_log_once();
        // The sink may be called from threads a test starts, hence the lock. It holds a pointer to
        // the fixture, so TearDown must remove it before the fixture is destroyed.
        stage::set_log_sink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(line);
        });
    }

    void TearDown() override {
        stage::set_log_sink({});
        // TearDown runs even when an assertion in SetUp failed, and host_ is null if the class was
        // never found.
        if (host_) {
            // A test may have put a copy in place of the host class. The banner settings live in
            // the Java class and would otherwise carry over into the next test.
            keep_host_class(env_, host_);
            set_banner(1.0f);
            set_banner_throws(false);
            env_->DeleteLocalRef(host_);
        }
    }

    // The calls the Java host recorded since the test began.
    std::vector<std::string> new_calls() {
        std::vector<std::string> calls = host_calls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(calls_before_), calls.end()};
    }

    void set_banner_throws(bool throwing) {
        jmethodID set = env_->GetStaticMethodID(host_, "setBannerThrows", "(Z)V");
        env_->CallStaticVoidMethod(host_, set, throwing ? JNI_TRUE : JNI_FALSE);
        check_no_exception("setBannerThrows");
    }

    void set_banner(float fraction) {
        jmethodID set = env_->GetStaticMethodID(host_, "setBannerFraction", "(F)V");
        // A float in a variadic call is widened to double, which is what JNI reads for an F
        // parameter; the way back to float loses nothing.
        env_->CallStaticVoidMethod(host_, set, fraction);
        check_no_exception("setBannerFraction");
    }

    int log_count(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(std::count(log_.begin(), log_.end(), line));
    }

    std::vector<std::string> log() {
        // Returns a copy taken under the lock, so the caller can walk it while other threads still
        // log.
        std::lock_guard<std::mutex> lock(mutex_);
        return log_;
    }

    // Java threads in the main group, where attached threads go.
    int java_threads() {
        jclass thread = env_->FindClass("java/lang/Thread");
        const jint count = env_->CallStaticIntMethod(
            thread, env_->GetStaticMethodID(thread, "activeCount", "()I"));
        check_no_exception("activeCount");
        env_->DeleteLocalRef(thread);
        return count;
    }

    JniHostChannel channel_;
    JNIEnv* env_ = nullptr;

  private:
    // The fixture's own calls into Java must not throw.
    void check_no_exception(const char* method) {
        // Most JNI calls are not allowed while an exception is pending, so it is cleared before
        // the failure is reported. The failure is not fatal: the calling helper goes on.
        if (env_->ExceptionCheck()) {
            env_->ExceptionClear();
            ADD_FAILURE() << method << " threw";
        }
    }

  protected:
    // The calls a copy of the host class recorded, from the first.
    std::vector<std::string> host_calls(jclass host) {
        jmethodID calls_method = env_->GetStaticMethodID(host, "calls", "()[Ljava/lang/String;");
        auto calls = static_cast<jobjectArray>(env_->CallStaticObjectMethod(host, calls_method));
        check_no_exception("calls");
        std::vector<std::string> result;
        for (jsize i = 0; i < env_->GetArrayLength(calls); ++i) {
            auto call = static_cast<jstring>(env_->GetObjectArrayElement(calls, i));
            result.push_back(utf8_string(env_, call));
            // Released in each round, since the list grows with every test and local references
            // would otherwise pile up until control returns to Java.
            env_->DeleteLocalRef(call);
        }
        env_->DeleteLocalRef(calls);
        return result;
    }

    // A copy of the host class from a class loader of its own over the host's jar, as an app's
    // classes are on Android: FindClass on a thread native code attached does not see it.
    jclass host_of_own_loader() {
        jclass file_type = env_->FindClass("java/io/File");
        jobject file = env_->NewObject(
            file_type, env_->GetMethodID(file_type, "<init>", "(Ljava/lang/String;)V"),
            env_->NewStringUTF(MAKEOVER_TEST_HOST_CLASSPATH));
        jobject uri =
            env_->CallObjectMethod(file, env_->GetMethodID(file_type, "toURI", "()Ljava/net/URI;"));
        jobject url = env_->CallObjectMethod(
            uri, env_->GetMethodID(env_->FindClass("java/net/URI"), "toURL", "()Ljava/net/URL;"));
        jobjectArray urls = env_->NewObjectArray(1, env_->FindClass("java/net/URL"), url);
        jclass loader_type = env_->FindClass("java/net/URLClassLoader");
        // The null parent matters: with the application loader as parent, loadClass would hand
        // back the class already loaded from the same jar, and the copy would share its list of
        // calls.
        jobject loader = env_->NewObject(
            loader_type,
            env_->GetMethodID(loader_type, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V"),
            urls, nullptr);
        // FindClass takes a name with slashes, loadClass one with dots: a/b/C becomes a.b.C.
        std::string binary_name = AppActivityClassName;
        std::replace(binary_name.begin(), binary_name.end(), '/', '.');
        auto host = static_cast<jclass>(env_->CallObjectMethod(
            loader,
            env_->GetMethodID(loader_type, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
            env_->NewStringUTF(binary_name.c_str())));
        check_no_exception("loadClass");
        return host;
    }

  private:
    std::vector<std::string> host_calls() { return host_calls(host_); }

    jclass host_ = nullptr;
    size_t calls_before_ = 0;
    std::mutex mutex_;
    std::vector<std::string> log_;
};

TEST_F(JniHostChannelTest, ReachesEveryBridgeMethodByItsNameAndSignature) {
    std::vector<std::string> expected;
    // The table decides what is called, and the signature picks the channel's method. A table
    // entry with a signature other than these three stops the test at the assertion until it gets
    // a branch of its own.
    for (const HostMethod& method : host_methods()) {
        const std::string signature = method.signature;
        if (signature == "()V") {
            EXPECT_TRUE(channel_.call_void(method.name, method.signature)) << method.name;
            expected.push_back(method.name);
        } else if (signature == "(J)V") {
            EXPECT_TRUE(channel_.call_void_long(method.name, method.signature, 7)) << method.name;
            expected.push_back(std::string(method.name) + " 7");
        } else {
            ASSERT_EQ(signature, "()F") << method.name;
            EXPECT_TRUE(channel_.call_float(method.name, method.signature)) << method.name;
            expected.push_back(method.name);
        }
    }
    EXPECT_EQ(new_calls(), expected);
    EXPECT_EQ(log(), std::vector<std::string>{});
}

TEST_F(JniHostChannelTest, PassesTheWholeSixtyFourBitScore) {
    // Each value changes if it is cut to 32 bits: -5000000000 would arrive as -705032704 and
    // INT64_MIN as 0.
    constexpr std::int64_t kScores[] = {0x0123456789ABCDEF, -5000000000, INT64_MIN};
    std::vector<std::string> expected;
    for (std::int64_t score : kScores) {
        EXPECT_TRUE(channel_.call_void_long("Submit_Score", "(J)V", score));
        expected.push_back("Submit_Score " + std::to_string(score));
    }
    EXPECT_EQ(new_calls(), expected);
}

// The sound and asset methods take their arguments in the signature's order and types.
TEST_F(JniHostChannelTest, PassesArgumentsAndReturnsIntsAndBytes) {
    EXPECT_TRUE(channel_.call_void_with("playMusic", "(Ljava/lang/String;Z)V",
                                        {std::string("seaside_main_bg.mp3"), true}));
    EXPECT_TRUE(channel_.call_void_with("setMusicVolume", "(F)V", {0.25f}));
    // The three floats differ, so swapped arguments would show in the recorded line. They are also
    // exact in binary, so Java prints them just as written here.
    const auto first = channel_.call_int("playEffect", "(Ljava/lang/String;ZFFF)I",
                                         {std::string("click.mp3"), false, 1.5f, -0.25f, 0.75f});
    const auto second = channel_.call_int("playEffect", "(Ljava/lang/String;ZFFF)I",
                                          {std::string("click.mp3"), true, 1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(first && second);
    // The host numbers its effects one after the other, which shows that the int comes back from
    // Java and is not a fixed value.
    EXPECT_EQ(*second, *first + 1);
    EXPECT_TRUE(channel_.call_void_with("stopEffect", "(I)V", {*first}));
    // The host answers null for a file it does not hold.
    EXPECT_EQ(channel_.call_bytes("readAsset", "(Ljava/lang/String;)[B", {std::string("none.png")}),
              std::nullopt);
    const auto picture = channel_.call_bytes("readAsset", "(Ljava/lang/String;)[B",
                                             {std::string("Loading_Background.png")});
    ASSERT_TRUE(picture);
    // The first byte, 0x89, is not valid UTF-8 on its own, so this also shows that the array
    // arrives as raw bytes and not as converted text.
    EXPECT_EQ(picture->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(picture->size(), 1000u);
    EXPECT_EQ(new_calls(),
              (std::vector<std::string>{"playMusic seaside_main_bg.mp3 true", "setMusicVolume 0.25",
                                        "playEffect click.mp3 false 1.5 -0.25 0.75",
                                        "playEffect click.mp3 true 1.0 0.0 1.0",
                                        "stopEffect " + std::to_string(*first),
                                        "readAsset none.png", "readAsset Loading_Background.png"}));
    // Null from readAsset counts as an answer, not as a failure, so it leaves no line in the log
    // either.
    EXPECT_EQ(log(), std::vector<std::string>{});
}

TEST_F(JniHostChannelTest, ReturnsTheFractionTheHostAnswers) {
    for (float fraction : {0.9f, 0.75f, 1.0f}) {
        set_banner(fraction);
        EXPECT_EQ(channel_.call_float("getScaleLevel", "()F"), fraction);
    }
}

// The banner is asked for every frame: a host method that keeps throwing is said once, and
// again only after a call of it returned.
TEST_F(JniHostChannelTest, AThrowingMethodIsLoggedOnceUntilItReturnsAgain) {
    // Counts by the start of the line, so whatever follows the exception's class name is not
    // compared.
    const auto threw = [this] {
        int n = 0;
        for (const std::string& line : log())
            n += line.rfind("host method getScaleLevel threw java.lang.IllegalStateException", 0) ==
                 0;
        return n;
    };
    set_banner_throws(true);
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_FALSE(channel_.call_float("getScaleLevel", "()F"));
    EXPECT_EQ(threw(), 1);
    set_banner_throws(false);
    // This one call that returns is what allows the next throw to be logged: 100 throws give one
    // line, and 100 more after it give the second.
    EXPECT_EQ(channel_.call_float("getScaleLevel", "()F"), 1.0f);
    set_banner_throws(true);
    for (int frame = 0; frame < 100; ++frame)
        channel_.call_float("getScaleLevel", "()F");
    EXPECT_EQ(threw(), 2);
}

TEST_F(JniHostChannelTest, FailedLookupsDoNothingAndAreLoggedOnceByName) {
    struct Lookup {
        const char* method;
        const char* signature;
    };
    // A lookup needs name and signature together: getScaleLevel and Submit_Score exist, but as ()F
    // and (J)V. JNI raises NoSuchMethodError for a failed lookup, which the channel has to clear.
    constexpr Lookup kMissing[] = {
        {"noSuchMethod", "()V"},
        {"getScaleLevel", "()V"},
        {"Submit_Score", "()V"},
        {"extidialog", "()V"},
    };
    // The second round repeats the same lookups, so a count of one below means the repeat stayed
    // silent.
    for (int round = 0; round < 2; ++round) {
        for (const Lookup& lookup : kMissing) {
            EXPECT_FALSE(channel_.call_void(lookup.method, lookup.signature)) << lookup.method;
            EXPECT_FALSE(env_->ExceptionCheck()) << "exception left pending by " << lookup.method;
        }
        EXPECT_FALSE(channel_.call_float("showAd", "()F"));
        EXPECT_FALSE(channel_.call_void_long("showAd", "(J)V", 1));
    }
    for (const Lookup& lookup : kMissing) {
        const std::string line =
            std::string("host method not found: ") + lookup.method + " " + lookup.signature;
        EXPECT_EQ(log_count(line), 1) << line;
    }
    EXPECT_EQ(new_calls(), std::vector<std::string>{});

    // The failed lookups of showAd under other signatures must not stop the right one from being
    // found.
    EXPECT_TRUE(channel_.call_void("showAd", "()V"));
    EXPECT_EQ(new_calls(), std::vector<std::string>{"showAd"});
}

TEST_F(JniHostChannelTest, AttachesAThreadForItsCallsAndDetachesItWhenItEnds) {
    const int threads_before = java_threads();
    // The flags start at the values that would fail, so a thread that did nothing can't pass. They
    // are read only after join().
    bool attached_before = true;
    bool found = false;
    bool attached_after = false;
    std::thread host_thread([&] {
        attached_before = attached(test_vm());
        found = channel_.call_void("showAd", "()V");
        // Still attached after the call: the attachment lasts for the thread's later calls and is
        // not undone after each one.
        attached_after = attached(test_vm());
    });
    host_thread.join();

    EXPECT_FALSE(attached_before);
    EXPECT_TRUE(found);
    EXPECT_TRUE(attached_after);
    EXPECT_EQ(new_calls(), std::vector<std::string>{"showAd"});
    // The thread has ended once join() returns, so a missing detach would leave one Java thread
    // more than before.
    EXPECT_EQ(java_threads(), threads_before);
}

// The host class is the one Java loaded the library with, also on a thread native code made.
TEST_F(JniHostChannelTest, ReachesTheKeptHostClassFromANativeThread) {
    jclass own = host_of_own_loader();
    ASSERT_NE(own, nullptr);
    // From here the channel must use the copy, whose own list of calls starts empty. A lookup by
    // name on the new thread would find the class on the classpath instead, and the call would
    // turn up in new_calls().
    keep_host_class(env_, own);
    bool found = false;
    std::thread native_thread([&] { found = channel_.call_void("showAd", "()V"); });
    native_thread.join();

    EXPECT_TRUE(found);
    EXPECT_EQ(host_calls(own), std::vector<std::string>{"showAd"});
    EXPECT_EQ(new_calls(), std::vector<std::string>{});
}

}  // namespace
