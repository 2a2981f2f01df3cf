#pragma once

#include <map>
#include <string>

#include "packer/core/Files.h"
#include "packer/core/Symbols.h"
#include "packer/model/Map.h"

namespace packer {

/// Assembles a file of event scripts into `SCRIPT_WORD`s. Each line is one word:
///
///     script 2                    # the words below belong to script 2
///     on touch when 1             # event and the state that the word needs (any when left out)
///     caption "你好" kind=1 time=40
///     object-state object=2 value=2
///
/// A command's operands are `name=expression`, without spaces; a quoted text becomes one of the script's
/// texts and fills its text operand.
std::map<int, Script> assembleScripts(const SourceFile& file, const Symbols& symbols);

}  // namespace packer
