// The comment store: comments of the Pascal source, with their kinds and
// statement serial numbers, and the notes the translator adds.
#pragma once

#include "xlt.h"

namespace xlt {

void addnote(const char *text, long serial);   // record a note for statement `serial`

}  // namespace xlt
