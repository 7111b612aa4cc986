#include <cstdio>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "cli/output_file.h"
#include "model/character_document.h"
#include "model/character_table.h"
#include "model/dialog_text.h"
#include "model/session_view.h"

namespace {

struct TCopyArguments {
    std::string Rom;
    int From = 0;
    int To = 0;
    std::string Out;
    std::string Other;  // empty: the figure comes from ROM itself
};

// The session's view for copy: nothing to draw; a refusal is printed as the editor words it.
class TCopyView : public TSessionView {
public:
    void ShowCharacter(int) override {}
    void DrawCharacter(int) override {}
    void ShowMessage(const std::string& Text) override {
        std::fprintf(stderr, "polychar copy: %s\n", OneLine(Text).c_str());
    }
};

// Pastes character From (of Other, or of ROM) into slot To of ROM as the editor's Paste
// Character does, and writes the image to Out. 0 written, 1 an image unreadable or refused or
// Out not written, 3 the figure does not fit; nothing is written unless 0.
int RunCopy(const TCopyArguments& Arguments) {
    TBitStream rom;
    bool header = false;
    if (const int status = LoadRomFile(Arguments.Rom, rom, header); status != 0)
        return status;
    TCharacters source{};
    if (Arguments.Other.empty()) {
        ReadCharacters(rom, header, source);
    } else {
        bool otherHeader = false;
        if (const int status = ReadTableOfFile(Arguments.Other, otherHeader, source); status != 0)
            return status;
    }

    TCopyView view;
    TCharacterDocument session(view);
    if (!session.OpenImage(rom.Bytes(), Arguments.Rom))
        return 1;
    session.SetCurrentCharacter(Arguments.To);
    if (!session.PasteCharacter(source[static_cast<size_t>(Arguments.From)]))
        return 3;
    return WriteImageOutput("copy", Arguments.Out, session.Rom().Bytes(), header) ? 0 : 1;
}

}  // namespace

void AddCopyCommand(CLI::App& App, TCommandWork& Selected) {
    auto arguments = std::make_shared<TCopyArguments>();
    CLI::App& command =
        AddCommand(App, "copy",
                   "Copy character FROM (of ROM, or of OTHER) into slot TO of ROM as the "
                   "editor's Paste Character does, and write the result to OUT.");
    command.add_option("ROM", arguments->Rom, "the image to change ('-' for standard input)")
        ->required();
    command.add_option("FROM", arguments->From, "the character copied, 0 to 25")
        ->required()
        ->check(DecimalNumber(CharacterCount - 1));
    command.add_option("TO", arguments->To, "the character replaced, 0 to 25")
        ->required()
        ->check(DecimalNumber(CharacterCount - 1));
    command.add_option("-o", arguments->Out, "the image to write (may name ROM)")
        ->required()
        ->type_name("OUT");
    command
        .add_option("--from", arguments->Other,
                    "the image character FROM is taken from ('-' for standard input)")
        ->type_name("OTHER");
    command.callback([&Selected, arguments] {
        if (arguments->Rom == "-" && arguments->Other == "-")
            throw CLI::ValidationError("ROM and OTHER cannot both come from standard input");
        Selected = [arguments] { return RunCopy(*arguments); };
    });
}
