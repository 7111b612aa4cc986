/*
 * Puts a character table read from JSON text into an image. RunImport parses the table before it
 * loads the image, applies it to the image in memory and writes the result last, so the earlier
 * returns leave OUT alone. Refuse pairs a message on standard error with the status to return.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/load_rom.h"
#include "cli/output_file.h"
#include "json/checked_json.h"
#include "json/table_import_json.h"
#include "json/table_json.h"
#include "rom/bitstream.h"
#include "rom/file_io.h"

namespace {

struct TImportArguments {
    std::string Rom;
    std::string Table;
    std::string Out;
};

int Refuse(int Status, const std::string& Why) {
    std::fprintf(stderr, "polychar import: %s\n", Why.c_str());
    return Status;
}

// Reads the table, checks it, lays it into the image and writes the image to Out. 0 written,
// 1 the image or Out unreadable, refused or not written, 2 a malformed or invalid table, 3 a
// layout that does not fit the character region; nothing is written unless 0.
int RunImport(const TImportArguments& Arguments) {
    std::vector<uint8_t> text;
    std::string reason;
    if (!ReadFileBytes(Arguments.Table, text, reason, TReadSource::Stream, MaxTableTextSize,
                       "table"))
        return Refuse(2, "cannot read the table '" + Arguments.Table + "': " + reason);
    nlohmann::ordered_json document;
    // The text is checked ahead of the image, so if both inputs are bad the table's fault is
    // reported, with status 2.
    if (auto why = ParseJsonChecked(std::string(text.begin(), text.end()), document))
        return Refuse(2, Arguments.Table + ": " + *why);
    text = {};

    TBitStream rom;
    bool header = false;
    if (const int status = LoadRomFile(Arguments.Rom, rom, header); status != 0)
        return status;
    // Works on rom itself, whose bytes are written below; a refusal returns before that, so
    // whatever state rom is then in never reaches OUT.
    if (auto refusal = ImportTableDocument(rom, header, document)) {
        // Only a fault in the document itself is prefixed with the table's name.
        if (refusal->Kind == TImportRefusal::BadDocument)
            return Refuse(2, Arguments.Table + ": " + refusal->Message);
        // InvalidTable gives 2; a refusal that is neither this nor BadDocument gives 3.
        return Refuse(refusal->Kind == TImportRefusal::InvalidTable ? 2 : 3, refusal->Message);
    }

    return WriteImageOutput("import", Arguments.Out, rom.Bytes(), header) ? 0 : 1;
}

}  // namespace

void AddImportCommand(CLI::App& App, TCommandWork& Selected) {
    auto arguments = std::make_shared<TImportArguments>();
    CLI::App& command = AddCommand(
        App, "import", "Write a character table in dump's JSON shape into the image as OUT.");
    command.add_option("ROM", arguments->Rom, "the image to change ('-' for standard input)")
        ->required();
    command.add_option("TABLE", arguments->Table, "the JSON table ('-' for standard input)")
        ->required();
    command.add_option("-o", arguments->Out, "the image to write (may name ROM)")
        ->required()
        ->type_name("OUT");
    command.callback([&Selected, arguments] {
        if (arguments->Rom == "-" && arguments->Table == "-")
            throw CLI::ValidationError(
                "the ROM and the table cannot both come from standard input");
        Selected = [arguments] { return RunImport(*arguments); };
    });
}
