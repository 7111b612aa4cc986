#pragma once

#include <string>
#include <vector>

#include "patch_pairs.h"

// Pairs made as a user makes them: the sample image (`polychar make-sample`), then a script run
// on it (`polychar edit`), in-process through the command line's own script parser and runner.

// The text of one file of bench/data/peer-patches (the scripts and the peer's sizes).
std::string PeerPatchesFile(const std::string& Name);

// The image `polychar edit` writes for Image and the script's text (refused lines are passed
// over, as the command does); empty when the script does not parse or names nothing.
std::vector<uint8_t> EditedByScript(const std::vector<uint8_t>& Image, const std::string& Script);

// The fifteen pairs of bench/data/peer-patches/sizes.tsv, each with the best delta patcher's
// size as PeerSize, named by the sample's options and the script ("seed1/grow",
// "seed5+header+2MiB/mixed").
std::vector<TPatchPair> PeerPairs();

// The pairs of bench/data/own-pairs/sizes.tsv (other seeds, headered and larger images, other
// scripts), each with the size of the encoder's patch before the cost-based parse as PeerSize.
std::vector<TPatchPair> OwnPairs();
