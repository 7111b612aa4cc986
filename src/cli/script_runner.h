#pragma once

#include <string>

#include "cli/edit_script.h"

class TCharacterDocument;

enum class TStepResult { Applied, Refused, BadIndex };

// Runs one script command on the current character as the window's command of the same effect
// would. BadIndex (nothing run) when a polygon, edge or vertex names nothing in the current
// character; Error then says which.
TStepResult RunScriptCommand(TCharacterDocument& Session, const TScriptCommand& Command,
                             std::string& Error);
