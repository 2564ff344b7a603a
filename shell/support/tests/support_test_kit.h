#pragma once

#include "dictionary/engine/host_path.h"
#include "dictionary/file_decl.h"
#include "dictionary/record.h"
#include "shell/support/program_end.h"
#include "shell/support/rights_service.h"
#include "shell/support/warning_presenter.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

// What the tests of the procedure support share: a small data file, a folder standing as the
// installation folder, and recorders in place of the message boxes, the end of the program and the
// access layer.
namespace vlm::test {

#define VLM_TEST_NOTE_FIELDS(X)                                                                                        \
    X(CODE, Long, "")                                                                                                  \
    X(NAME, String<20>, "")                                                                                            \
    X(AMOUNT, Real, "")                                                                                                \
    X(DAY, Date, "")                                                                                                   \
    X(KIND, Byte, "")
VLM_RECORD(Note, VLM_TEST_NOTE_FIELDS)

inline constexpr KeyDef Note_keys[] = {
    key("ByCode", Primary | NoCase, asc(Note::F::CODE)),
    key("ByName", Dup | NoCase, asc(Note::F::NAME)),
};
// A file the system keeps: created when missing.
inline constexpr FileDecl Note_file { "Note", "NOT", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Note.tps", nullptr, Note::fieldDefs, Note_keys };
// The same file declared with another layout, as an older program would have it.
#define VLM_TEST_OLD_NOTE_FIELDS(X)                                                                                    \
    X(CODE, Long, "")                                                                                                  \
    X(TITLE, String<8>, "")
VLM_RECORD(OldNote, VLM_TEST_OLD_NOTE_FIELDS)
inline constexpr FileDecl OldNote_file { "OldNote", "OLD", FileKind::Indexed, FilePlace::SharedData, Create | Thread,
    "Note.tps", nullptr, OldNote::fieldDefs, {} };
// A table another system keeps: never created here.
inline constexpr FileDecl Outside_file { "Outside", "OUT", FileKind::Indexed, FilePlace::Outside, Thread, "Outside.tps",
    nullptr, Note::fieldDefs, Note_keys };

// A folder of its own for each test, standing as the installation folder.
class InstallFolder {
public:
    InstallFolder()
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path()
            / ("velmor-support-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        saved_ = pathSettings();
        pathSettings().currentFolder = path_;
    }
    ~InstallFolder()
    {
        pathSettings() = saved_;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    InstallFolder(const InstallFolder&) = delete;
    InstallFolder& operator=(const InstallFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool holdsAStore() const { return std::filesystem::exists(path_ / "velmor.db"); }

private:
    std::filesystem::path path_;
    PathSettings saved_;
};

// Records each warning and answers with the next queued button, or the warning's default.
class WarningRecorder final : public WarningPresenter {
public:
    WarningRecorder() { installWarningPresenter(this); }
    ~WarningRecorder() override { installWarningPresenter(nullptr); }

    WarningButton present(const ShownWarning& warning) override
    {
        shown.push_back(warning);
        if (answers.empty())
            return warning.defaultButton == WarningButton::None ? WarningButton::Ok : warning.defaultButton;
        const WarningButton answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto& w : shown)
            out.push_back(w.id);
        return out;
    }

    std::vector<ShownWarning> shown;
    std::deque<WarningButton> answers;
};

// Records the end texts instead of ending the program.
class EndRecorder {
public:
    EndRecorder()
    {
        installProgramEnd([this](std::string_view text) { ends.emplace_back(text); });
    }
    ~EndRecorder() { installProgramEnd({}); }
    EndRecorder(const EndRecorder&) = delete;
    EndRecorder& operator=(const EndRecorder&) = delete;

    std::vector<std::string> ends;
};

// The access layer as a test wants it: masks set by right name, and a record of what windows asked.
class FakeRights final : public RightsService {
public:
    FakeRights() { installRightsService(this); }
    ~FakeRights() override { installRightsService(nullptr); }

    std::uint32_t allowed(std::string_view rightName) override
    {
        ++reads;
        auto it = masks.find(std::string(rightName));
        return it == masks.end() ? 0 : it->second;
    }
    void setAccess(std::string_view rightName, std::string_view rightList) override
    {
        registered.emplace_back(std::string(rightName), std::string(rightList));
    }
    void accessMessage(QWidget*, const std::string& refusal) override
    {
        ++refusals;
        refusalTexts.push_back(refusal);
    }
    std::string currentLogin() override { return login; }
    long currentLevel() override { return level; }

    std::map<std::string, std::uint32_t> masks;
    std::string login = "PRUEBA";
    long level = 2;
    std::vector<std::pair<std::string, std::string>> registered;
    int refusals = 0;
    std::vector<std::string> refusalTexts;
    int reads = 0;
};

} // namespace vlm::test

namespace vlm {
VLM_FILE_OF(test::Note, test::Note_file)
VLM_FILE_OF(test::OldNote, test::OldNote_file)
} // namespace vlm
