/*
 * Turns a table of sample commands and edit scripts into pairs of images for measuring patches.
 * For each row it builds the sample the command describes, finds the script's text, and runs it in
 * a session with a quiet view to get the edited image. The size in the row is carried along as the
 * figure to compare with. Both public lists take this path and differ only in the folder their
 * table is read from.
 */
#include "script_pairs.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/edit_script.h"
#include "cli/script_runner.h"
#include "model/character_document.h"
#include "quiet_view.h"
#include "sample/sample_rom.h"

namespace {

// A file that cannot be opened gives an empty string, not an error; PairsOfTable relies on this to
// look for a script elsewhere.
std::string ReadFolderFile(const std::string& Folder, const std::string& Name) {
    std::ifstream in(Folder + "/" + Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The options of "make-sample OUT --seed N --header --size N", as the command reads them.
TSampleOptions SampleOptionsOf(const std::string& Command) {
    TSampleOptions options;
    std::istringstream words(Command);
    std::string word;
    // An option's value is read by the second extraction into word, which also steps over it.
    // Other words, such as the command's name and OUT, are passed over, and options not given keep
    // their defaults.
    while (words >> word) {
        if (word == "--header")
            options.CopierHeader = true;
        else if (word == "--seed" && words >> word)
            options.Seed = static_cast<uint32_t>(std::stoul(word));
        else if (word == "--size" && words >> word)
            options.Size = std::stoll(word);
    }
    return options;
}

std::vector<TPatchPair> PairsOfTable(const std::string& Folder) {
    // Rows of the sample's command, the script's file name (in Folder or beside the peer's
    // sizes) and a size in bytes, by tabs, under a line of column names.
    std::istringstream rows(ReadFolderFile(Folder, "sizes.tsv"));
    std::string line;
    std::getline(rows, line);
    std::vector<TPatchPair> pairs;
    while (std::getline(rows, line)) {
        std::istringstream row(line);
        std::string original, script, size;
        // The last field runs to the end of the line. A row with fewer than three fields, such as
        // a blank line, is skipped.
        if (!std::getline(row, original, '\t') || !std::getline(row, script, '\t') ||
            !std::getline(row, size))
            continue;
        TPatchPair pair;
        const TSampleOptions options = SampleOptionsOf(original);
        // The size is named only when it is not 1 MiB: 2097152 >> 20 gives "+2MiB". The script's
        // name is cut at its first dot.
        pair.Name =
            "seed" + std::to_string(options.Seed) + (options.CopierHeader ? "+header" : "") +
            (options.Size != (1 << 20) ? "+" + std::to_string(options.Size >> 20) + "MiB" : "") +
            "/" + script.substr(0, script.find('.'));
        pair.Original = BuildSampleRom(options);
        std::string text = ReadFolderFile(Folder, script);
        if (text.empty())
            text = PeerPatchesFile(script);
        pair.Edited = EditedByScript(pair.Original, text);
        pair.PeerSize = std::stoul(size);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

}  // namespace

std::string PeerPatchesFile(const std::string& Name) {
    return ReadFolderFile(POLYCHAR_PEER_PATCHES, Name);
}

// The result is also empty when the session does not open Image. Of the steps' results only
// BadIndex gives up the whole run; after any other the next command still runs.
std::vector<uint8_t> EditedByScript(const std::vector<uint8_t>& Image, const std::string& Script) {
    std::istringstream in(Script);
    std::vector<TScriptCommand> commands;
    std::string error;
    if (!ParseEditScript(in, commands, error))
        return {};
    // The session is given the view, so the view is declared first and destroyed last.
    TQuietView view;
    TCharacterDocument session(view);
    if (!session.OpenImage(Image, "pair.smc"))
        return {};
    for (const TScriptCommand& command : commands)
        if (RunScriptCommand(session, command, error) == TStepResult::BadIndex)
            return {};
    return session.Rom().Bytes();
}

std::vector<TPatchPair> PeerPairs() {
    return PairsOfTable(POLYCHAR_PEER_PATCHES);
}

// Scripts missing from this folder are taken from the peer's, so its table can reuse them with
// other samples.
std::vector<TPatchPair> OwnPairs() {
    return PairsOfTable(POLYCHAR_OWN_PAIRS);
}
