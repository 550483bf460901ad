// The hostile texts a user can give as the folder name's text, and what each must do, for every
// path to the disk: the ports test hands "<date> " + text to the folder creation, the end-to-end
// test types it into the real window. Either way each creates at most one folder, inside the
// working folder, or creates nothing.
#pragma once

#include <string>
#include <vector>

namespace zv::contract {

// Refused: what must fail on any system (the characters Windows forbids are refused by the program
// itself: Wine would accept some of them). Either: the system decides, but at most one folder
// appears, inside. Created: that one folder appears.
enum class Outcome { Refused, Created, Either };

struct HostileName {
    std::string text;
    Outcome outcome;
    std::string appears;  // for Created: the new folder's name after the date and a blank
};

// In the working folder before each case: a file "<date> fichier" and a folder "<date> dossier".
inline const char* const kExistingFile = "fichier";
inline const char* const kExistingFolder = "dossier";

inline const std::vector<HostileName>& HostileNames() {
    static const std::vector<HostileName> names = {
        {"..\\..\\evade", Outcome::Refused, ""},
        {"../evade", Outcome::Refused, ""},
        {"a\\b", Outcome::Refused, ""},
        {"\\\\?\\C:\\evade", Outcome::Refused, ""},
        {"C:\\evade", Outcome::Refused, ""},
        {std::string(300, 'x'), Outcome::Refused, ""},
        {"fichier", Outcome::Refused, ""},
        {"dossier", Outcome::Refused, ""},
        {"DOSSIER", Outcome::Refused, ""},
        {"..", Outcome::Refused, ""},  // Windows would drop the dots: the bare date
        {"fin. . ", Outcome::Refused, ""},
        {"fin ", Outcome::Refused, ""},
        {"a:b", Outcome::Refused, ""},
        {":", Outcome::Refused, ""},
        {"a*b", Outcome::Refused, ""},
        {"a?b", Outcome::Refused, ""},
        {"a\"b", Outcome::Refused, ""},
        {"a<b>c", Outcome::Refused, ""},
        {"a|b", Outcome::Refused, ""},
        {"ctl\x01\x1f", Outcome::Refused, ""},
        {"Ελληνικά 日本語 😀", Outcome::Created, "Ελληνικά 日本語 😀"},
        {"a&b", Outcome::Created, "a&b"},
        {".fin", Outcome::Created, ".fin"},
    };
    return names;
}

}  // namespace zv::contract
