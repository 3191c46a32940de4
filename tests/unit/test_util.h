// Small helpers shared by the unit tests.
#pragma once

#include <string>

#include "xlt.h"

namespace testutil {

// The texts of a string list joined by commas.
inline std::string texts(const xlt::Strlist *l) {
    std::string out;
    for (; l; l = l->next)
        out += std::string(out.empty() ? "" : ",") + l->s;
    return out;
}

}  // namespace testutil
