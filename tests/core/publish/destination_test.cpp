#include "publish/destination.h"

#include <gtest/gtest.h>

#include <string>

namespace wexbo {
namespace {

struct AddressCase {
    const char* address;
    DestinationKind kind;
    const char* user;
    const char* host;
    int port;
    const char* path;
    bool relativeToHome;
    const char* written;  // Address() of the parsed destination
};

class DestinationTest : public testing::TestWithParam<AddressCase> {};

TEST_P(DestinationTest, ParsesIntoItsPartsAndIsWrittenOneWay) {
    const AddressCase& c = GetParam();
    std::string error;
    const std::optional<Destination> parsed = ParseDestination(c.address, error);
    ASSERT_TRUE(parsed) << c.address << ": " << error;
    EXPECT_EQ(parsed->kind, c.kind);
    EXPECT_EQ(parsed->user, c.user);
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
    EXPECT_EQ(parsed->path, c.path);
    EXPECT_EQ(parsed->relativeToHome, c.relativeToHome);
    EXPECT_EQ(parsed->Address(), c.written);
    std::string again;
    const std::optional<Destination> reparsed = ParseDestination(parsed->Address(), again);
    ASSERT_TRUE(reparsed) << parsed->Address() << ": " << again;
    EXPECT_EQ(reparsed->Address(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DestinationTest,
    testing::Values(AddressCase{"sftp://anna@example.org/var/www/gallery/", DestinationKind::Sftp, "anna",
                                "example.org", 0, "/var/www/gallery/", false,
                                "sftp://anna@example.org/var/www/gallery/"},
                    AddressCase{"sftp://anna@127.0.0.1:2222/~/public_html", DestinationKind::Sftp, "anna",
                                "127.0.0.1", 2222, "public_html/", true,
                                "sftp://anna@127.0.0.1:2222/~/public_html/"},
                    AddressCase{"sftp://anna@host/~/", DestinationKind::Sftp, "anna", "host", 0, "", true,
                                "sftp://anna@host/~/"},
                    AddressCase{"ftps://web1234@ftp.example.net/htdocs/fotos/", DestinationKind::Ftps,
                                "web1234", "ftp.example.net", 0, "/htdocs/fotos/", false,
                                "ftps://web1234@ftp.example.net/htdocs/fotos/"},
                    AddressCase{"ftp://me@host:2121", DestinationKind::Ftp, "me", "host", 2121, "/", false,
                                "ftp://me@host:2121/"},
                    AddressCase{"file:///media/stick/gallery", DestinationKind::Folder, "", "", 0,
                                "/media/stick/gallery/", false, "/media/stick/gallery/"},
                    AddressCase{"  /srv/www/gallery/ ", DestinationKind::Folder, "", "", 0,
                                "/srv/www/gallery/", false, "/srv/www/gallery/"},
                    // A full path is a folder whatever its names hold, also when written plainly.
                    AddressCase{"file:///mnt/a://b", DestinationKind::Folder, "", "", 0, "/mnt/a://b/", false,
                                "/mnt/a://b/"}));

TEST(DestinationTest, WhatIsNoDestinationIsSaidPlainly) {
    for (const char* address : {"", "gallery/out", "http://host/x", "sftp://host/x", "sftp://@host/x",
                                "sftp://anna@/x", "sftp://anna@host:0/x", "ftp://anna@host:70000/x",
                                "ftps://anna:secret@host/x", "file://relative"}) {
        std::string error;
        EXPECT_FALSE(ParseDestination(address, error)) << address;
        EXPECT_FALSE(error.empty()) << address;
        EXPECT_EQ(error.find("secret"), std::string::npos) << "a password in a message: " << error;
    }
    // Control characters would cut a path or an FTP command short.
    for (const std::string& address :
         {std::string("/srv/www\0/etc", 13), std::string("sftp://anna@host/a\nDELE x/"),
          std::string("ftps://anna@host/a\rb/"), std::string("/srv/a\x7F/")}) {
        std::string error;
        EXPECT_FALSE(ParseDestination(address, error)) << address;
        EXPECT_FALSE(error.empty()) << address;
        EXPECT_EQ(error.find("secret"), std::string::npos) << "a password in a message: " << error;
    }
}

}  // namespace
}  // namespace wexbo
