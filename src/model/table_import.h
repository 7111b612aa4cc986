#pragma once

#include <optional>
#include <string>

#include "model/character.h"

class TBitStream;

// Why an import was refused. InvalidTable: the records contradict the image (characters that
// share one record were given different ones). DoesNotFit: the write-back would leave the
// character region or overwrite a record. BadDocument: the document itself is refused; the
// message names the place in it.
struct TImportRefusal {
    enum TKind { InvalidTable, DoesNotFit, BadDocument } Kind;
    std::string Message;
};

// Writes Records (new contents for the 26 characters; their addresses are not read) into the
// image as the editor's edits would: each changed record is written back where it lies, the
// records behind it move by the change in its length, the records keep their order and the
// gaps between them, and characters that share one record keep sharing it. The pointer table
// is rewritten to match and the result goes through the edits' write-back check. When nothing
// differs from the image's table the image is left as it was, byte for byte. On a refusal the
// image is left as it was.
std::optional<TImportRefusal> ImportTable(TBitStream& Rom, bool HasCopierHeader,
                                          const TCharacters& Records);
