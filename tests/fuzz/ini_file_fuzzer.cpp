// Feeds arbitrary bytes to the INI reader as a file on disk, the way every settings, album and
// language file reaches it, then reads, writes and saves as the program does. Properties: nothing
// is thrown; a key that is there lies in a section that is there; every answer survives a save and
// a new read (the file is then UTF-8 with CR LF, whatever it was); a key written reads back as
// written, before and after a save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "util/ini_file.h"
#include "util/strings.h"
#include "util/text_encoding.h"

namespace {

using namespace wexbo;
using fuzz::Check;

struct Query {
    std::string section, key;
};

// What to ask for: a few of the program's own names, then the sections and keys the input's lines
// seem to name, each key with the section above it (at most a few, so that one input stays cheap).
std::vector<Query> QueriesFor(std::string_view bytes) {
    std::vector<Query> queries = {{"BILDANO", "Titel"}, {"BILDANO", "Time"}, {"", ""}};
    const std::string text = DecodeText(bytes);
    std::string section;
    std::string_view rest = text;
    while (!rest.empty() && queries.size() < 12) {
        const std::string line = Trim(NextLine(rest));
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string::npos) {
            section = Trim(std::string_view(line).substr(1, line.find(']') - 1));
            queries.push_back({section, ""});
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            queries.push_back({section, Trim(std::string_view(line).substr(0, equals))});
        }
    }
    return queries;
}

// Everything the reader answers to one query. A value never holds a line end, so "\n" tells the
// fallback apart from any value.
struct Answer {
    std::string value;
    bool hasKey, hasSection;
    long long integer;
    bool flag;
    bool operator==(const Answer&) const = default;
};

Answer Ask(const IniFile& file, const Query& query) {
    Answer answer{file.ReadString(query.section, query.key, "\n"), file.HasKey(query.section, query.key),
                  file.HasSection(query.section), file.ReadInteger(query.section, query.key, -7),
                  file.ReadBool(query.section, query.key, false)};
    Check(answer.hasKey == (answer.value != "\n"), "a key is there exactly when its value is read");
    Check(!answer.hasKey || answer.hasSection, "a key that is there lies in a section that is there");
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratchFile("input.ini", data, size);
    const std::vector<Query> queries =
        QueriesFor(std::string_view(reinterpret_cast<const char*>(data), size));

    IniFile file(path);
    Check(file.Existed(), "a file that is there is read");
    std::vector<Answer> answers;
    for (const Query& query : queries) answers.push_back(Ask(file, query));

    // Saved and read again, the file answers every question as before.
    Check(file.Save(), "the file is saved");
    IniFile saved(path);
    for (std::size_t i = 0; i < queries.size(); ++i)
        Check(Ask(saved, queries[i]) == answers[i], "a saved file reads as before");

    // Keys written into a new section and into the first section found read back as written.
    const std::string value = "two words = \"one\"; # not a comment";
    std::vector<Query> written = {{"Fuzz", "Added"}};
    for (const Query& query : queries)
        if (!query.key.empty() && saved.HasSection(query.section)) {
            written.push_back({query.section, "FuzzAdded"});
            break;
        }
    for (const Query& query : written) {
        saved.WriteString(query.section, query.key, value);
        Check(saved.ReadString(query.section, query.key, "\n") == value, "a key written reads back");
    }
    Check(saved.Save(), "the file is saved");
    const IniFile again(path);
    for (const Query& query : written)
        Check(again.ReadString(query.section, query.key, "\n") == value,
              "a key written and saved reads back");
    return 0;
}
