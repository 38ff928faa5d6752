/*
 * Covers the way from a web address to a running opener program. An address is checked first; a
 * refused one is logged and goes no further, while an accepted one is recorded by the headless
 * services or handed to a child process by the desktop ones. Each child started has to be reaped
 * later, either by an explicit call or at the end of an engine frame, and only then does the count
 * of running children drop.
 */
#include "services/AppServices.h"

#include "base/Log.h"
#include "common/RunServices.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bullride {
namespace {

// Names survive a round trip through both functions. Parsing ignores case but wants the whole
// name: a leading space, a shortened "desk" or a longer "androids" gives no value.
TEST(AppServicesTest, PlatformNames) {
    for (PlatformKind kind : {PlatformKind::Android, PlatformKind::Ios, PlatformKind::Desktop})
        EXPECT_EQ(parsePlatform(platformName(kind)), kind);
    EXPECT_EQ(platformName(PlatformKind::Android), "android");
    EXPECT_EQ(platformName(PlatformKind::Ios), "ios");
    EXPECT_EQ(platformName(PlatformKind::Desktop), "desktop");
    EXPECT_EQ(parsePlatform("Android"), PlatformKind::Android);
    EXPECT_EQ(parsePlatform("IOS"), PlatformKind::Ios);
    for (const char* bad : {"", "web", "androids", " ios", "desk"})
        EXPECT_FALSE(parsePlatform(bad).has_value()) << bad;
}

TEST(AppServicesTest, WebAddressValidation) {
    // The scheme is matched without regard to case, and user info, a port and a bracketed IPv6
    // host are all accepted. Shell characters in the query are allowed too, which holds only as
    // long as the opener is started without a shell.
    const std::vector<std::string> good = {
        "http://example.com",
        "https://example.com/",
        "HTTPS://Example.COM/path/page.html?q=1&r=2#top",
        "HtTp://example.com:8080/x",
        "https://user:pw@example.com/",
        "https://[::1]:8443/status",
        "https://sub-domain.example.co.uk/a%20b",
        "https://example.com/?q=$(touch%20x);echo",
    };
    for (const std::string& url : good)
        EXPECT_TRUE(isOpenableWebAddress(url)) << url;

    const std::vector<std::string> bad = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "javascript://example.com/%0Aalert(1)",
        "https://",
        "http://",
        "http:///path",
        "http://a b",
        "http://example.com/a b",
        "-oProxyCommand=x",
        "--help",
        "ftp://example.com/",
        "mailto:someone@example.com",
        "http:/example.com",
        "http:example.com",
        "httpx://example.com",
        " http://example.com",
        "http://example.com\n",
        "http://exa\tmple.com",
        std::string("http://example.com\0/x", 21),
        "http://example.com\x7f",
        "http://:80/",
        "http://user@/",
        "http://example.com:80x/",
        "http://[]/",
        "http://[::1/",
        "http://[::1]x/",
        "http://exa\\mple.com/",
        "http://exa;mple.com/",
        "example.com",
    };
    for (const std::string& url : bad)
        EXPECT_FALSE(isOpenableWebAddress(url)) << url;
}

TEST(AppServicesTest, HeadlessRecordsAcceptedAddressesAndWarnsOnRefused) {
    CapturedLog log;
    HeadlessAppServices app(log);
    EXPECT_TRUE(app.openUrl("https://example.com/terms"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(app.openUrl("http://a\nb"));
    EXPECT_TRUE(app.openUrl("http://example.com/privacy"));
    // Only accepted addresses are recorded, in the order they were opened; the two refused in
    // between leave no gap.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.com/terms",
                                                          "http://example.com/privacy"}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "file:///etc/passwd"));
    // The control byte is shown escaped, never written raw into the log.
    EXPECT_TRUE(log.contains(LogLevel::Warning, "http://a\\x0Ab"));
    // An address with a line break in it must not split one log entry into two.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

// Gives each test a directory of its own. Every file a test may create there has to be listed in
// files_, because rmdir removes only an empty directory.
class DesktopAppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "bullride-open-XXXXXX";
        // mkdtemp replaces the X characters inside the buffer it is given, so the real path is
        // read from pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // A listed file that was never written only makes unlink fail, which is ignored; the test
        // of refused addresses relies on that.
        for (const std::string& f : files_)
            unlink(f.c_str());
        rmdir(dir_.c_str());
    }
    // A stand-in opener that writes down how many arguments it got and the first one.
    std::string writeRecordingOpener() {
        const std::string path = dir_ + "/opener";
        // The script writes next to itself, since $0 is the path it was started by. The unnamed
        // stream closes at the end of this statement, so the script is complete before it is run.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out\"\n";
        chmod(path.c_str(), 0700);
        files_.push_back(path);
        files_.push_back(path + ".out");
        return path;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string dir_;
    std::vector<std::string> files_;
};

TEST_F(DesktopAppServicesTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    CapturedLog log;
    const std::string opener = writeRecordingOpener();
    DesktopAppServices app(log, opener);
    // A shell would expand or split this at the dollar sign, the semicolon, the ampersand, the
    // quotes or the backticks. The recorded count of 1 and the unchanged text show that none took
    // part.
    const std::string url = "https://example.com/?q=$(touch%20pwned);echo&x='1'`id`";
    ASSERT_TRUE(app.openUrl(url));
    // This holds even if the opener has already finished, because a child is counted until it is
    // reaped.
    EXPECT_EQ(app.runningChildren(), 1u);
    // Passing true waits for the children to end, so the output file is complete before it is
    // read. The result is the number still running.
    EXPECT_EQ(app.reapChildren(true), 0u);
    EXPECT_EQ(readFile(opener + ".out"), "1\n" + url + "\n");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DesktopAppServicesTest, RefusedAddressStartsNothing) {
    CapturedLog log;
    const std::string opener = writeRecordingOpener();
    DesktopAppServices app(log, opener);
    EXPECT_FALSE(app.openUrl("-oProxyCommand=x"));
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_EQ(app.runningChildren(), 0u);
    // The opener writes this file whenever it runs, so its absence shows that no process was
    // started.
    EXPECT_NE(access((opener + ".out").c_str(), F_OK), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "-oProxyCommand=x"));
}

TEST(DesktopAppServicesPlainTest, MissingOpenerIsAnErrorNotASuccess) {
    CapturedLog log;
    DesktopAppServices app(log, "bullride-no-such-opener-program");
    // The failed start is known before openUrl returns, so the caller gets false at once and no
    // child is left to reap.
    EXPECT_FALSE(app.openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "bullride-no-such-opener-program"));
    EXPECT_EQ(app.runningChildren(), 0u);
}

TEST(DesktopAppServicesPlainTest, FinishedOpenersAreReapedAndFailuresLogged) {
    CapturedLog log;
    {
        // The program true exits with 0 whatever its arguments, so five successful openers must
        // leave the log empty.
        DesktopAppServices ok(log, "true");
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(ok.openUrl("https://example.com/"));
        EXPECT_EQ(ok.reapChildren(true), 0u);
        EXPECT_TRUE(log.lines().empty());
    }
    DesktopAppServices failing(log, "false");
    // Starting the program succeeds, so openUrl returns true. Its exit status of 1 is known only
    // when it is reaped, and that is when the warning is logged.
    ASSERT_TRUE(failing.openUrl("https://example.com/"));
    EXPECT_EQ(failing.reapChildren(true), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "false exited with status 1"));
}

// RATE opens the store page and the game plays on for as long as it likes: the opener it
// started must not wait as a zombie until the game exits.
TEST(DesktopAppServicesPlainTest, AFinishedOpenerIsReapedAtTheNextFrameEnd) {
    CapturedLog log;
    HostOptions options;
    options.memoryStore = true;
    RunServices run(options, log);
    DesktopAppServices app(log, "true");
    Services services = run.services();
    // The desktop services are put in before the engine is built from this set, so that its frames
    // reap the children of this app.
    services.app = &app;
    Engine engine(services);
    // Drops anything logged during the setup, so the final check sees only what the opener and the
    // frame caused.
    log.clear();
    ASSERT_TRUE(app.openUrl("https://example.com/"));
    // Waits for it to finish without reaping it: only the frame may do that.
    siginfo_t info{};
    // WNOWAIT leaves the finished child in place to be reaped, and info keeps its process id for
    // the last check.
    ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(app.runningChildren(), 1u);
    engine.step(1.0 / 60.0);
    EXPECT_EQ(app.runningChildren(), 0u);
    EXPECT_EQ(waitpid(info.si_pid, nullptr, WNOHANG), -1); // nothing left to reap
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
} // namespace bullride
