// What a token allows, from what the system says of it.
#pragma once

#include "platform/ports.h"

namespace zv {

struct TokenFacts {
    bool readable = false;       // its elevation could be read
    bool elevated = false;       // it is elevated
    bool limited = false;        // an administrator's limited half, under User Account Control
    bool administrator = false;  // a member of the administrators, or that could not be told
};

// Unreadable counts as elevated: the step is tried, and a refusal shows its message. A token of the
// default kind that is an administrator's runs without User Account Control.
inline TokenRights RightsOf(const TokenFacts& token) {
    if (!token.readable || token.elevated) return TokenRights::Elevated;
    if (token.limited) return TokenRights::Elevatable;
    return token.administrator ? TokenRights::Elevated : TokenRights::Standard;
}

}  // namespace zv
