// The SFTP destination against the OpenSSH server of tests/servers/sftp_server.sh, on 127.0.0.1. The
// server runs on this machine, so what arrived is checked on disk, not through the same connection.
#include "publish/sftp_remote.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace wexbo {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// What sftp_server.sh left for clients.
struct Server {
    // Every path below is built by plain concatenation, such as dir + "port" or dir +
    // "known_hosts", so it relies on that trailing slash; it stays empty when WEXBO_TEST_SERVERS
    // is unset.
    std::string dir;  // with "/"
    // Stays 0 when the environment variable is missing or the port file is empty; SftpTest::SetUp
    // treats 0 as no server and fails the test there.
    int port = 0;
    std::string user;
    std::string passwordUser;  // empty where the script could not make one
    std::string password;
};

// Reads a one-line file left by the server script and strips every trailing '\n' and '\r', so
// "2222\r\n" becomes "2222" before it is compared or given to std::stoi.
std::string Line(const std::string& path) {
    std::string text = ReadFile(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The server's files are read once, on the first call, through a function-local static set by the
// lambda; every later call returns that same Server, so all tests share one view of it.
const Server& TheServer() {
    static const Server server = [] {
        Server s;
        const char* servers = std::getenv("WEXBO_TEST_SERVERS");
        // Without the variable an empty Server comes back; its port of 0 makes SetUp fail with the
        // hint to run through ctest.
        if (!servers) return s;
        s.dir = std::string(servers) + "/sftp/";
        const std::string port = Line(s.dir + "port");
        // An empty port file gives 0 here rather than letting std::stoi throw on an empty string.
        s.port = port.empty() ? 0 : std::stoi(port);
        s.user = Line(s.dir + "user");
        s.passwordUser = Line(s.dir + "password_user");
        s.password = Line(s.dir + "password");
        return s;
    }();
    return server;
}

// stdout of a shell command; the test fails where it fails.
std::string RunCommand(const std::string& command) {
    // pclose is the deleter, so the pipe is closed even if the function returns early; on the
    // normal path release() hands it to the explicit pclose below, which is needed to read the
    // exit status.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    // When popen fails, an empty string comes back without a recorded failure.
    if (!pipe) return "";
    std::string out;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the stream, which ends the loop; each pass appends at most
    // 4096 bytes.
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), got);
    // A nonzero wait status marks the test failed, but whatever was read is still returned.
    const int status = ::pclose(pipe.release());
    EXPECT_EQ(status, 0) << command;
    return out;
}

// "SHA256:…" as ssh-keygen shows the server's key.
std::string ExpectedFingerprint() {
    // ssh-keygen -l prints the key's bit count, then the fingerprint, then the comment and type;
    // the first word is skipped and only the second is kept.
    std::istringstream words(RunCommand("ssh-keygen -l -E sha256 -f " + TheServer().dir + "host_key.pub"));
    std::string bits, fingerprint;
    words >> bits >> fingerprint;
    return fingerprint;
}

// "type base64" of a public key file.
std::string PublicKey(const std::string& file) {
    // A public key file holds "type base64 comment"; reading just two words drops the comment, so
    // the result matches the key part of a known_hosts line.
    std::istringstream words(ReadFile(file));
    std::string type, key;
    words >> type >> key;
    return type + " " + key;
}

// A host on a port other than 22 is written in known_hosts as "[host]:port"; this is the name that
// messages, questions and stored lines are expected to show.
std::string KnownHostsName() { return "[127.0.0.1]:" + std::to_string(TheServer().port); }

// The same seed always gives the same bytes, so a failed comparison repeats; each char takes the
// low 8 bits of a 32-bit mt19937 output, so '\0', '\n' and bytes above 127 all occur.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Names are sorted so a test can compare against a fixed vector whatever order the directory
// yields; directory_iterator throws if the folder is missing.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A name no other test (nor an earlier run) uses.
std::string UniqueName() {
    // current_test_info is only non-null while a test runs, so this is called from SetUp or a test
    // body.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized suite and test names hold '/', as in "Logins/SftpLoginTest" and
    // "WritesLooksAtRenamesAndRemovesFiles/Key"; replacing it keeps the whole name one path
    // component.
    std::string name = std::string("t-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name + "-" + std::to_string(::getpid());
}

// A parse failure is recorded, yet a default Destination is still returned, so the test goes on
// and fails at the connection rather than on an empty optional.
Destination Parse(const std::string& address) {
    std::string error;
    const std::optional<Destination> destination = ParseDestination(address, error);
    EXPECT_TRUE(destination) << address << ": " << error;
    return destination.value_or(Destination{});
}

std::string Address(const std::string& user, const std::string& path) {
    return "sftp://" + user + "@127.0.0.1:" + std::to_string(TheServer().port) + path;
}

class SftpTest : public testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_GT(TheServer().port, 0) << "no server: run through ctest, whose fixture starts it";
        // Each test gets its own folder under remote/, a directory on this machine that the server
        // also serves; it is not made here, since making it is Prepare's job and several tests
        // check that.
        folder_ = TheServer().dir + "remote/" + UniqueName() + "/";
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps TearDown from throwing when the folder was never made, as
        // after a refused login or an unknown key.
        fs::remove_all(folder_, ignored);
    }

    // Logs in with the server's user key; the server's key is known.
    Credentials KeyLogin() const {
        // No password is set, so the identity file is the only way in.
        Credentials credentials;
        credentials.identityFile = TheServer().dir + "user_key";
        credentials.knownHostsFile = TheServer().dir + "known_hosts";
        return credentials;
    }

    // The server path is the same as the local path, since the server runs on this machine; that
    // is what lets the tests check results on disk.
    std::unique_ptr<RemoteFolder> OpenFolder(const std::string& folder) {
        return OpenSftpFolder(Parse(Address(TheServer().user, folder)), KeyLogin());
    }

    std::string folder_;
};

// The two ways in, each with its way of replacing a file: the key user's server offers
// posix-rename@openssh.com, the password user's refuses it (see sftp_server.sh).
enum class Login { Key, Password };
// Lets gtest print the parameter by name in failure messages instead of as raw bytes.
void PrintTo(Login login, std::ostream* out) { *out << (login == Login::Key ? "Key" : "Password"); }

class SftpLoginTest : public SftpTest, public testing::WithParamInterface<Login> {
protected:
    void SetUp() override {
        SftpTest::SetUp();
        if (GetParam() == Login::Password) {
            // GTEST_SKIP in SetUp skips the body; TearDown still runs, on a folder under remote/
            // that was never made.
            if (TheServer().passwordUser.empty())
                GTEST_SKIP() << "the server script could not make a password user";
            // The password user's folder lives under password_home/ instead of remote/, and
            // TearDown follows folder_ there.
            folder_ = TheServer().dir + "password_home/" + UniqueName() + "/";
        }
    }

    // The key login reuses OpenFolder; the password login sets no identity file, so only the
    // password can let it in.
    std::unique_ptr<RemoteFolder> Open() {
        if (GetParam() == Login::Key) return OpenFolder(folder_);
        Credentials credentials;
        credentials.password = TheServer().password;
        credentials.knownHostsFile = TheServer().dir + "known_hosts";
        return OpenSftpFolder(Parse(Address(TheServer().passwordUser, folder_)), credentials);
    }
};

TEST_P(SftpLoginTest, WritesLooksAtRenamesAndRemovesFiles) {
    const std::unique_ptr<RemoteFolder> remote = Open();
    // Prepare has to create folder_, which does not exist before this call.
    remote->Prepare();
    ASSERT_TRUE(fs::is_directory(folder_));

    // A 100 kB random payload, so a write that is cut short or misordered shows up in the byte
    // comparison.
    const std::string bytes = RandomBytes(100'000, 1);
    remote->Put("page.html", bytes);
    EXPECT_EQ(ReadFile(folder_ + "page.html"), bytes);
    EXPECT_EQ(remote->SizeOf("page.html"), bytes.size());
    // Uploaded files are expected to be 0644 (rw-r--r--); masking with perms::all drops the
    // set-uid, set-gid and sticky bits before comparing.
    EXPECT_EQ(
        fs::status(folder_ + "page.html").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    // Written again shorter: the old tail is gone.
    remote->Put("page.html", "short");
    // Put has to truncate: after 100,000 bytes, writing "short" must leave exactly 5 bytes, not
    // "short" followed by the old tail.
    EXPECT_EQ(ReadFile(folder_ + "page.html"), "short");
    EXPECT_EQ(remote->SizeOf("page.html"), 5u);

    // Replace moves the source onto the target name, so the source name then reports nullopt from
    // SizeOf.
    remote->Replace("page.html", "index.html");
    EXPECT_FALSE(fs::exists(folder_ + "page.html"));
    EXPECT_EQ(ReadFile(folder_ + "index.html"), "short");
    EXPECT_EQ(remote->SizeOf("page.html"), std::nullopt);
    EXPECT_EQ(remote->SizeOf("index.html"), 5u);

    remote->Remove("index.html");
    EXPECT_FALSE(fs::exists(folder_ + "index.html"));
    EXPECT_EQ(remote->SizeOf("index.html"), std::nullopt);
    // Removing an absent name is not an error, both right after a removal and for a name that
    // never existed.
    EXPECT_NO_THROW(remote->Remove("index.html"));
    EXPECT_NO_THROW(remote->Remove("never-there.jpg"));
    // An empty folder shows that the Puts and the Replace left no extra files behind.
    EXPECT_TRUE(Listing(folder_).empty());
}

TEST_P(SftpLoginTest, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const std::unique_ptr<RemoteFolder> remote = Open();
    remote->Prepare();
    remote->Put("index.html", "the old page");
    remote->Put("other.html", "untouched");
    // A second round replaces a target that an earlier Replace itself put there.
    for (int round = 1; round <= 2; ++round) {
        const std::string fresh = "the new page, round " + std::to_string(round);
        // The staged upload name starts with ".wexbo-upload."; after each Replace the listing must
        // hold only the two real names, so neither the staged file nor any other name is left
        // over.
        remote->Put(".wexbo-upload.index.html", fresh);
        remote->Replace(".wexbo-upload.index.html", "index.html");
        EXPECT_EQ(ReadFile(folder_ + "index.html"), fresh);
        EXPECT_EQ(remote->SizeOf("index.html"), fresh.size());
        EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"index.html", "other.html"}));
    }
    EXPECT_EQ(ReadFile(folder_ + "other.html"), "untouched");
}

// Under both logins, a failed Replace has to leave the target's content untouched.
TEST_P(SftpLoginTest, ReplacingAMissingFileFailsAndKeepsTheTarget) {
    const std::unique_ptr<RemoteFolder> remote = Open();
    remote->Prepare();
    remote->Put("index.html", "still here");
    try {
        remote->Replace("gone.html", "index.html");
        FAIL() << "renamed a file that is not there";
    } catch (const RemoteError& error) {
        // The message names the full server path of the missing source along with the server's "No
        // such file" text.
        EXPECT_NE(std::string(error.what()).find(folder_ + "gone.html"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(folder_ + "index.html"), "still here");
}

// The name generator adds "Key" or "Password" to each test name, and UniqueName then carries it
// into the folder name.
INSTANTIATE_TEST_SUITE_P(Logins, SftpLoginTest, testing::Values(Login::Key, Login::Password),
                         [](const testing::TestParamInfo<Login>& info) {
                             return info.param == Login::Key ? "Key" : "Password";
                         });

TEST_F(SftpTest, PrepareMakesMissingFoldersAndKeepsExistingOnes) {
    const std::string nested = folder_ + "a/b/c/";
    const std::unique_ptr<RemoteFolder> remote = OpenFolder(nested);
    remote->Prepare();
    ASSERT_TRUE(fs::is_directory(nested));
    remote->Put("photo.jpg", "jpeg");
    // A second Prepare on a folder that exists must neither fail nor empty it; photo.jpg has to
    // survive.
    remote->Prepare();
    EXPECT_EQ(ReadFile(nested + "photo.jpg"), "jpeg");
    // Made folders are expected to be 0755 (rwxr-xr-x), checked on "a", the first level Prepare
    // had to create.
    EXPECT_EQ(fs::status(folder_ + "a").permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec);
}

TEST_F(SftpTest, ProgressCountsUpToTheWholeFile) {
    const std::unique_ptr<RemoteFolder> remote = OpenFolder(folder_);
    remote->Prepare();
    // 200,001 is odd, so the total is not a multiple of any even chunk size, and the last report
    // must still equal it exactly.
    const std::string bytes = RandomBytes(200'001, 2);
    std::vector<std::uint64_t> told;
    remote->Put("big.jpg", bytes, [&](std::uint64_t sent) { told.push_back(sent); });
    ASSERT_GT(told.size(), 1u) << "200 kB in one step";
    // Reports are cumulative byte counts: they never go down, the first is below the total and the
    // last is exactly the total.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LT(told.front(), bytes.size());
    EXPECT_EQ(told.back(), bytes.size());
    EXPECT_EQ(ReadFile(folder_ + "big.jpg"), bytes);

    told.clear();
    remote->Put("empty.txt", "", [&](std::uint64_t sent) { told.push_back(sent); });
    // An empty file still gets exactly one report, of 0.
    EXPECT_EQ(told, std::vector<std::uint64_t>{0});
    EXPECT_TRUE(fs::is_regular_file(folder_ + "empty.txt"));
    EXPECT_EQ(remote->SizeOf("empty.txt"), 0u);
}

// In a shared web space someone may plant a link at the name an upload writes: the link is replaced,
// never written through, and a folder in the way is refused.
TEST_F(SftpTest, ALinkAtTheNameIsReplacedNotWrittenThrough) {
    const std::unique_ptr<RemoteFolder> remote = OpenFolder(folder_);
    remote->Prepare();
    // This file sits beside folder_ in remote/, outside what TearDown removes, so the test removes
    // it itself.
    const std::string outside = folder_ + "../" + UniqueName() + "-outside.txt";
    WriteFile(outside, "not the gallery's");
    // The link sits at exactly the name Put will write.
    fs::create_symlink(outside, folder_ + ".wexbo-upload.gallery.html");
    remote->Put(".wexbo-upload.gallery.html", "the page");
    // The link's target keeps its text, the link itself is gone, and a regular file holds the
    // upload.
    EXPECT_EQ(ReadFile(outside), "not the gallery's");
    EXPECT_FALSE(fs::is_symlink(folder_ + ".wexbo-upload.gallery.html"));
    EXPECT_EQ(ReadFile(folder_ + ".wexbo-upload.gallery.html"), "the page");
    fs::remove(outside);

    // With a directory at the upload name, Put throws RemoteError and the directory stays.
    fs::create_directories(folder_ + "in-the-way.html");
    EXPECT_THROW(remote->Put("in-the-way.html", "the page"), RemoteError);
    EXPECT_TRUE(fs::is_directory(folder_ + "in-the-way.html"));
}

TEST_F(SftpTest, SizeOfSaysNoneForFoldersAndMissingFiles) {
    const std::unique_ptr<RemoteFolder> remote = OpenFolder(folder_);
    remote->Prepare();
    fs::create_directories(folder_ + "sub");
    // A folder gives nullopt, the same as a missing name, so SizeOf only reports regular files.
    EXPECT_EQ(remote->SizeOf("sub"), std::nullopt);
    EXPECT_EQ(remote->SizeOf("missing.html"), std::nullopt);
    try {
        remote->Remove("sub");  // a folder is not removed as a file
        FAIL() << "removed a folder";
    } catch (const RemoteError& error) {
        // The error names the full path of the folder it would not remove.
        EXPECT_NE(std::string(error.what()).find(folder_ + "sub"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(folder_ + "sub"));
}

// sftp://user@host/~/sub/ is sub/ of the login folder, the user's home.
TEST_F(SftpTest, APathFromTheHomeFolderIsUnderTheLoginFolder) {
    // getpwnam gives the key user's home on this machine, which is the server's login folder
    // because the server runs locally.
    const passwd* entry = ::getpwnam(TheServer().user.c_str());
    ASSERT_NE(entry, nullptr);
    const std::string home = std::string(entry->pw_dir) + "/";
    const std::string top = UniqueName();
    // These entries are in the home folder, outside folder_, so destructors remove them even when
    // an ASSERT returns early; cleanupFile is destroyed first, then cleanup.
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } cleanup{home + top}, cleanupFile{home + top + ".txt"};

    // The "/~/" prefix sets relativeToHome, so the rest of the path is taken from the login
    // folder.
    const Destination destination = Parse(Address(TheServer().user, "/~/" + top + "/sub/"));
    ASSERT_TRUE(destination.relativeToHome);
    const std::unique_ptr<RemoteFolder> remote = OpenSftpFolder(destination, KeyLogin());
    remote->Prepare();
    remote->Put("page.html", "at home");
    EXPECT_EQ(ReadFile(home + top + "/sub/page.html"), "at home");
    // 7 is the length of "at home".
    EXPECT_EQ(remote->SizeOf("page.html"), 7u);

    // "/~/" is the login folder itself.
    WriteFile(home + top + ".txt", "12345");
    // "/~/" alone opens the home folder itself; Prepare on that existing folder must not fail.
    const std::unique_ptr<RemoteFolder> login =
        OpenSftpFolder(Parse(Address(TheServer().user, "/~/")), KeyLogin());
    EXPECT_NO_THROW(login->Prepare());
    // 5 is the length of "12345", found through a name relative to home.
    EXPECT_EQ(login->SizeOf(top + ".txt"), 5u);
    login->Remove(top + ".txt");
    EXPECT_FALSE(fs::exists(home + top + ".txt"));
}

TEST_F(SftpTest, AFileInTheWayIsNamedWithTheServersAnswer) {
    // A regular file stands where Prepare would need a folder.
    WriteFile(folder_ + "afile", "a file, not a folder");
    const std::string below = folder_ + "afile/sub/";
    const std::unique_ptr<RemoteFolder> remote = OpenFolder(below);
    try {
        remote->Prepare();
        FAIL() << "made a folder below a file";
    } catch (const RemoteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(below), std::string::npos) << message;
        // The message names the folder it tried to make and also the blocking file, directly
        // followed by ")".
        EXPECT_NE(message.find(folder_ + "afile)"), std::string::npos) << message;
        EXPECT_NE(message.find("a file is in the way"), std::string::npos) << message;
    }
    try {
        // Even after Prepare failed, Put tries to write and fails with the server's "No such file"
        // for the full path.
        remote->Put("page.html", "nowhere to go");
        FAIL() << "wrote below a file";
    } catch (const RemoteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Cannot write " + below + "page.html"), std::string::npos) << message;
        EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    }
    // The file in the way keeps its content.
    EXPECT_EQ(ReadFile(folder_ + "afile"), "a file, not a folder");
}

// What the server shows as its key: unknown, then accepted, or changed.
class SftpHostKeyTest : public SftpTest {
protected:
    // Key login as in KeyLogin, but with a known_hosts file of the test's own choosing.
    Credentials With(const std::string& knownHosts) const {
        Credentials credentials = KeyLogin();
        credentials.knownHostsFile = knownHosts;
        return credentials;
    }
    std::unique_ptr<RemoteFolder> OpenWith(const Credentials& credentials) {
        return OpenSftpFolder(Parse(Address(TheServer().user, folder_)), credentials);
    }
    // A fresh directory per test for known_hosts files and generated keys.
    TempDir temp_;
};

// Each case sets whether a callback is installed, what it returns, and whether an empty
// known_hosts file exists beforehand.
struct UnknownKeyCase {
    const char* name;
    bool asks;    // a question is asked at all
    bool answer;  // what it answers
    bool exists;  // known_hosts is there (empty) before
};

void PrintTo(const UnknownKeyCase& c, std::ostream* out) { *out << c.name; }

class SftpUnknownKeyTest : public SftpHostKeyTest, public testing::WithParamInterface<UnknownKeyCase> {};

TEST_P(SftpUnknownKeyTest, IsRefusedUnlessAcceptedAndThenRemembered) {
    const UnknownKeyCase& c = GetParam();
    // When c.exists is false, nothing is written here; the later check expects the connection to
    // have made home/.ssh itself.
    const std::string knownHosts = temp_ / "home/.ssh/known_hosts";
    if (c.exists) WriteFile(knownHosts, "");
    Credentials credentials = With(knownHosts);
    std::vector<HostKeyQuestion> asked;
    // Without c.asks, acceptUnknownHostKey is left empty.
    if (c.asks)
        credentials.acceptUnknownHostKey = [&](const HostKeyQuestion& question) {
            asked.push_back(question);
            return c.answer;
        };

    // With no callback, or one answering false, the connection throws HostKeyUnknown; its message
    // names the host, its fingerprint and the "--accept-new-host-key" option.
    if (!c.asks || !c.answer) {
        try {
            OpenWith(credentials);
            FAIL() << "connected to a server of unknown key";
        } catch (const HostKeyUnknown& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(KnownHostsName()), std::string::npos) << message;
            EXPECT_NE(message.find(ExpectedFingerprint()), std::string::npos) << message;
            EXPECT_NE(message.find("--accept-new-host-key"), std::string::npos) << message;
        }
        // A refusal leaves known_hosts empty; the callback, when there is one, is asked exactly
        // once.
        EXPECT_EQ(ReadFile(knownHosts), "");
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u);
    } else {
        // Once accepted, the connection goes on and Prepare makes folder_.
        OpenWith(credentials)->Prepare();
        EXPECT_TRUE(fs::is_directory(folder_));
        ASSERT_EQ(asked.size(), 1u);
        // Remembered: the next connection asks nothing.
        EXPECT_NO_THROW(OpenWith(With(knownHosts))->Prepare());
        EXPECT_NE(
            ReadFile(knownHosts).find(KnownHostsName() + " " + PublicKey(TheServer().dir + "host_key.pub")),
            std::string::npos)
            << ReadFile(knownHosts);
        if (!c.exists) {
            // A .ssh folder made by the connection is expected to be 0700.
            EXPECT_EQ(fs::status(temp_ / "home/.ssh").permissions() & fs::perms::all, fs::perms::owner_all);
        }
    }
    // Every question carries the same host name and the fingerprint that ssh-keygen computes.
    for (const HostKeyQuestion& question : asked) {
        EXPECT_EQ(question.host, KnownHostsName());
        EXPECT_EQ(question.fingerprint, ExpectedFingerprint());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SftpUnknownKeyTest,
                         testing::Values(UnknownKeyCase{"NobodyAsked", false, false, true},
                                         UnknownKeyCase{"AnsweredNo", true, false, true},
                                         UnknownKeyCase{"AnsweredYes", true, true, true},
                                         UnknownKeyCase{"AnsweredYesWithoutSshFolder", true, true, false}),
                         [](const testing::TestParamInfo<UnknownKeyCase>& info) { return info.param.name; });

// known_hosts holds another key for the server: of the same type, or of another one.
class SftpChangedKeyTest : public SftpHostKeyTest, public testing::WithParamInterface<const char*> {};

TEST_P(SftpChangedKeyTest, IsRefusedWhateverTheAnswerAndNothingIsWritten) {
    // Generates a second key pair without a passphrase, of the type given by the parameter, in
    // temp_.
    RunCommand(std::string("ssh-keygen -q -N '' -t ") + GetParam() + " -f " + (temp_ / "other"));
    const std::string knownHosts = temp_ / "known_hosts";
    // A known_hosts line that pairs the server's name with that other key.
    const std::string before = KnownHostsName() + " " + PublicKey(temp_ / "other.pub") + "\n";
    WriteFile(knownHosts, before);
    Credentials credentials = With(knownHosts);
    bool asked = false;
    // The callback records a call and would accept; the test expects it never to be called,
    // because a changed key is refused without a question.
    credentials.acceptUnknownHostKey = [&](const HostKeyQuestion&) { return asked = true; };
    try {
        OpenWith(credentials);
        FAIL() << "connected to a server whose key changed";
    } catch (const HostKeyChanged& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(KnownHostsName()), std::string::npos) << message;
        EXPECT_NE(message.find(ExpectedFingerprint()), std::string::npos) << message;
        EXPECT_NE(message.find("attack"), std::string::npos) << message;
        EXPECT_NE(message.find("nothing was sent"), std::string::npos) << message;
    }
    EXPECT_FALSE(asked);
    // known_hosts is byte for byte what it was, and folder_ was never made.
    EXPECT_EQ(ReadFile(knownHosts), before);
    EXPECT_FALSE(fs::exists(folder_));
}

INSTANTIATE_TEST_SUITE_P(KeyTypes, SftpChangedKeyTest, testing::Values("ed25519", "ecdsa"));

// Each case is one refused login: who logs in, with which password or key, and what the message
// must say.
struct RefusedCase {
    const char* name;
    const char* user;  // empty: the server's user
    const char* password;
    const char* keyPassphrase;  // with a key of our own: its passphrase ("" none); null: no key
    const char* said;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class SftpRefusedLoginTest : public SftpTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(SftpRefusedLoginTest, SaysWhoWasRefusedAndNeverThePassword) {
    const RefusedCase& c = GetParam();
    TempDir temp;
    Credentials credentials;
    credentials.knownHostsFile = TheServer().dir + "known_hosts";
    credentials.password = c.password;
    // A freshly made key that the server does not know; with a passphrase set, it cannot be read
    // without one.
    if (c.keyPassphrase) {
        RunCommand(std::string("ssh-keygen -q -t ed25519 -N '") + c.keyPassphrase + "' -f " + (temp / "key"));
        credentials.identityFile = temp / "key";
    }
    // An empty user string stands for the server's own user.
    const std::string user = *c.user ? c.user : TheServer().user;
    try {
        OpenSftpFolder(Parse(Address(user, folder_)), credentials);
        FAIL() << "logged in";
    } catch (const HostKeyUnknown&) {
        FAIL() << "the server's key should be known";
    } catch (const RemoteError& error) {
        const std::string message = error.what();
        // The message has the form "Cannot log in to <address> as <user>: <reason>".
        EXPECT_NE(message.find("Cannot log in to " + Address(user, folder_) + " as " + user + ": "),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        // Whenever a password is set, it must not appear in the message, even in
        // KeyWithPassphrase, where it is set but never used.
        if (*c.password) {
            EXPECT_EQ(message.find(c.password), std::string::npos) << message;
        }
    }
    EXPECT_FALSE(fs::exists(folder_));
}

INSTANTIATE_TEST_SUITE_P(
    Logins, SftpRefusedLoginTest,
    testing::Values(RefusedCase{"WrongPassword", "", "Not-the-Secret-42", nullptr, "refused the password"},
                    RefusedCase{"UnknownUser", "nobody-wexbo-here", "Not-the-Secret-42", nullptr,
                                "refused the password"},
                    RefusedCase{"WrongKey", "", "", "", "refused the key"},
                    RefusedCase{"KeyWithPassphrase", "", "Unused-Secret-7", "a passphrase", "passphrase"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(SftpTest, AMissingKeyFileIsNamed) {
    Credentials credentials = KeyLogin();
    // An identity file that does not exist; the error has to name its path.
    credentials.identityFile = TheServer().dir + "no_such_key";
    try {
        OpenSftpFolder(Parse(Address(TheServer().user, folder_)), credentials);
        FAIL() << "logged in without a key";
    } catch (const RemoteError& error) {
        EXPECT_NE(std::string(error.what()).find(credentials.identityFile), std::string::npos)
            << error.what();
    }
}

TEST_F(SftpTest, AServerThatIsNotThereIsNamedWithTheReason) {
    // A port nothing listens on: bound, then let go.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 (the zeroed sin_port) has the kernel pick a free port, which getsockname
    // reads back.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    ::close(socket);

    try {
        // The address is built here because Address always uses the server's port.
        OpenSftpFolder(Parse("sftp://" + TheServer().user + "@127.0.0.1:" + std::to_string(port) + "/x/"),
                       KeyLogin());
        FAIL() << "connected to a closed port";
    } catch (const RemoteError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << message;
        // Besides host and port, the message carries the reason the system gave for the refused
        // connection.
        EXPECT_NE(message.find("refused"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace wexbo
