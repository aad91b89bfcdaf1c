#include "publish/destination.h"

#include <algorithm>
#include <string_view>

#include "util/strings.h"

namespace wexbo {

namespace {

struct Scheme {
    std::string_view prefix;
    DestinationKind kind;
};
// No prefix is a prefix of another, so at most one scheme matches the address.
constexpr Scheme kSchemes[] = {{"sftp://", DestinationKind::Sftp},
                               {"ftps://", DestinationKind::Ftps},
                               {"ftp://", DestinationKind::Ftp},
                               {"file://", DestinationKind::Folder}};

std::string_view SchemeOf(DestinationKind kind) {
    for (const Scheme& scheme : kSchemes)
        if (scheme.kind == kind) return scheme.prefix;
    // A kind with no entry here gives an empty prefix.
    return {};
}

std::string WithSlash(std::string path) {
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

bool ParsePort(std::string_view text, int& port) {
    long long value = 0;
    // Rejects empty text, non-numbers, 0 and anything above 65535; port is left unchanged on
    // failure.
    if (text.empty() || !ParseInt(text, value) || value < 1 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace

std::string Destination::Address() const {
    // A folder destination has no scheme, user or host, so its address is just its path.
    if (kind == DestinationKind::Folder) return path;
    std::string address(SchemeOf(kind));
    address.append(user).append(1, '@').append(host);
    // A port of 0 means unset and is left out of the address.
    if (port != 0) address.append(1, ':').append(std::to_string(port));
    if (relativeToHome)
        address += "/~/";
    else if (path.rfind('/', 0) != 0)
        address += '/';
    address += path;
    return address;
}

int Destination::PortOrDefault() const {
    if (port != 0) return port;
    // Every kind except sftp falls back to 21, so ftps and ftp share that default.
    return kind == DestinationKind::Sftp ? 22 : 21;
}

std::optional<Destination> ParseDestination(const std::string& address, std::string& error) {
    Destination destination;
    const std::string text = Trim(address);
    if (text.empty()) {
        error = "No destination given.";
        return std::nullopt;
    }
    // A control character (a line break, a NUL) would end a command on the wire or a path in a
    // system call early, and could not be written back as the same address.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        error = "The destination holds a control character (a line break, a tab or the like).";
        return std::nullopt;
    }
    const Scheme* scheme = nullptr;
    for (const Scheme& candidate : kSchemes)
        if (text.rfind(candidate.prefix, 0) == 0) scheme = &candidate;
    if (!scheme) {
        // A full path is a folder whatever its names hold (Address() writes a file:// one so).
        if (text.front() != '/' && text.find("://") != std::string::npos) {
            error = "The destination " + text + " is not sftp://, ftps://, ftp://, file:// or a folder.";
            return std::nullopt;
        }
        if (text.front() != '/') {
            error = "The destination folder " + text + " must be a full path, starting with /.";
            return std::nullopt;
        }
        destination.path = WithSlash(text);
        return destination;
    }
    destination.kind = scheme->kind;
    std::string_view rest = std::string_view(text).substr(scheme->prefix.size());
    if (destination.kind == DestinationKind::Folder) {
        if (rest.empty() || rest.front() != '/') {
            error = "The address " + text + " names no folder: file:///full/path/ is the form.";
            return std::nullopt;
        }
        destination.path = WithSlash(std::string(rest));
        return destination;
    }
    // The authority ends at the first slash; with no slash the whole rest is the authority and the
    // path is empty.
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // The last '@' splits user from host, so "a@b@host" keeps user "a@b".
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        error = "The address " + text + " names no user: " + std::string(scheme->prefix) +
                "user@host/folder/ is the form.";
        return std::nullopt;
    }
    destination.user = std::string(authority.substr(0, at));
    if (destination.user.find(':') != std::string::npos) {
        // The error shows only the user name before the ':' so the password is not repeated.
        error = "The address " + text.substr(0, scheme->prefix.size()) +
                destination.user.substr(0, destination.user.find(':')) +
                "@… holds a password; the program asks for it instead and never keeps it in an address.";
        return std::nullopt;
    }
    std::string_view hostPort = authority.substr(at + 1);
    // The last ':' marks the port, and the host is the text before it.
    if (const std::size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
        if (!ParsePort(hostPort.substr(colon + 1), destination.port)) {
            error = "The address " + text + " has a port outside 1 to 65535.";
            return std::nullopt;
        }
        hostPort = hostPort.substr(0, colon);
    }
    if (hostPort.empty()) {
        error = "The address " + text + " names no server.";
        return std::nullopt;
    }
    destination.host = std::string(hostPort);
    // "/~/site" gives "site/"; "/~" and "/~/" leave nothing after the prefix, so WithSlash gives
    // "/", which is cleared to mean the home folder itself.
    if (path.rfind("/~/", 0) == 0 || path == "/~") {
        destination.relativeToHome = true;
        destination.path = WithSlash(std::string(path.substr(std::min<std::size_t>(path.size(), 3))));
        if (destination.path == "/") destination.path.clear();
    } else {
        // An address with no path publishes to "/".
        destination.path = WithSlash(path.empty() ? std::string("/") : std::string(path));
    }
    return destination;
}

}  // namespace wexbo
