// Commands the document defines itself whose argument holds code rather
// than prose: a definition that puts its first argument into a passage the
// command table does not check (\newcommand{\Lcs}[1]{\texttt{\textbackslash
// #1}}, \let\cmd\texttt) or prints it after a backslash (\bslash#1). Where
// the document uses such a command on one name, that argument is passed over
// as the passage would be. The definitions are gathered when a file is
// opened and read at the first control word after that, when the command
// table is loaded.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lists/listen.hpp"
#include "platform/speicher.hpp"
#include "scanner/alphabet.hpp"
#include "scanner/scanner.hpp"

namespace ww {

namespace {

bool buchstabe(char c) { return ascii_buchstabe(static_cast<unsigned char>(c)); }

// Reads a definition's text from pos on.
struct Leser {
    std::string_view text;
    std::size_t pos = 0;

    bool am_ende() const { return pos >= text.size(); }
    char jetzt() const { return am_ende() ? '\0' : text[pos]; }
    // Blanks, line ends and comments, as TeX passes them over between arguments.
    void leer() {
        while (!am_ende()) {
            if (jetzt() == ' ' || jetzt() == '\t' || jetzt() == '\r' || jetzt() == '\n') ++pos;
            else if (jetzt() == '%') {
                const std::size_t ende = text.find('\n', pos);
                pos = ende == std::string_view::npos ? text.size() : ende + 1;
            } else break;
        }
    }
    bool zeichen(char c) {
        leer();
        if (jetzt() != c) return false;
        ++pos;
        return true;
    }
    // A control word: its name, or empty.
    std::string_view befehl() {
        leer();
        if (jetzt() != '\\') return {};
        const std::size_t anfang = ++pos;
        while (!am_ende() && buchstabe(jetzt())) ++pos;
        return text.substr(anfang, pos - anfang);
    }
    // The name of the command defined: \name or {\name}.
    std::string_view name() {
        if (zeichen('{')) {
            const std::string_view n = befehl();
            return zeichen('}') ? n : std::string_view{};
        }
        return befehl();
    }
    // A group in braces (its content, without them) from the current
    // place: up to the brace that matches, or to the end of the text.
    std::string_view gruppe() {
        if (!zeichen('{')) return {};
        const std::size_t anfang = pos;
        int tiefe = 1;
        for (; !am_ende(); ++pos) {
            if (jetzt() == '\\') ++pos;
            else if (jetzt() == '{') ++tiefe;
            else if (jetzt() == '}' && --tiefe == 0) return text.substr(anfang, pos++ - anfang);
        }
        return text.substr(anfang);
    }
    // A group in brackets, [..]: its content, empty when there is none.
    bool klammer(std::string_view& inhalt) {
        leer();
        if (jetzt() != '[') return false;
        const std::size_t ende = text.find(']', pos);
        if (ende == std::string_view::npos) return false;
        inhalt = text.substr(pos + 1, ende - pos - 1);
        pos = ende + 1;
        return true;
    }
};

// Whether a command's brace argument is a passage that is not checked: a
// passage of the command table (\texttt{, \path{, \color{) or a command the
// document defined so.
bool ungeprueftes_argument(std::string_view name) {
    if (scanner.eigene_befehle.contains(name)) return true;
    const auto& h = hilfstabellen;
    const auto anzahl = std::min<std::size_t>(static_cast<std::size_t>(std::max(h.anzahl_befehle, 0)),
                                              std::min(h.befehl1.size(), h.befehl2.size()));
    for (std::size_t i = 0; i < anzahl; ++i) {
        const char* start = h.befehl1[i].data();
        const std::size_t n = strnlen(start, befehlsbreite);
        if (n == name.size() + 2 && start[0] == '\\' && start[n - 1] == '{' &&
            std::string_view(start + 1, name.size()) == name && std::strcmp(h.befehl2[i].data(), "}") == 0)
            return true;
    }
    return false;
}

// Whether the body of a definition puts parameter #k where it is not
// checked: inside a passage (at any depth of braces) or right after a
// printed backslash (\textbackslash #1, \bslash#1), which makes it a name;
// but not as the value of a key, which may be prose (pdftitle={#1}).
bool parameter_ungeprueft(std::string_view rumpf, char k) {
    // Per open brace: whether it opened a passage; deeper ones only count.
    std::string gruppen;
    std::string_view letzter;  // the control word right before, or empty
    bool wert = false;         // right after an equals sign (and braces)
    for (std::size_t i = 0; i < rumpf.size(); ++i) {
        const char c = rumpf[i];
        if (c == '=') {
            wert = true;
            letzter = {};
            continue;
        }
        const bool nach_gleich = wert;
        if (c != '{' && c != ' ' && c != '\t') wert = false;
        if (c == '\\' && i + 1 < rumpf.size() && buchstabe(rumpf[i + 1])) {
            std::size_t e = i + 1;
            while (e < rumpf.size() && buchstabe(rumpf[e])) ++e;
            letzter = rumpf.substr(i + 1, e - i - 1);
            i = e - 1;
            continue;
        }
        if (c == '\\') {
            ++i;
            letzter = {};
        } else if (c == '{' && i + 1 < rumpf.size() && rumpf[i + 1] == '}') {
            ++i;  // {} after a command ends nothing: \textbackslash{}#1
        } else if (c == '{') {
            gruppen += ungeprueftes_argument(letzter) ? 'p' : 'g';
            letzter = {};
        } else if (c == '}') {
            if (!gruppen.empty()) gruppen.pop_back();
            letzter = {};
        } else if (c == '#' && i + 1 < rumpf.size() && rumpf[i + 1] == k) {
            // The value of a key (pdftitle={#1}) may well be prose.
            if (!nach_gleich && (gruppen.find('p') != std::string::npos || letzter == "textbackslash" || letzter == "bslash"))
                return true;
            ++i;
            letzter = {};
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            letzter = {};
        }
    }
    return false;
}

// The argument spec of a document command: the number (1-based) of its
// first mandatory argument, with optional ones and a star before it
// allowed (o, O{...}, s); 0 when another kind comes first.
char erstes_argument(std::string_view spec) {
    char nummer = '1';
    for (std::size_t i = 0; i < spec.size(); ++i) {
        const char c = spec[i];
        if (c == ' ' || c == '+' || c == '!') continue;
        if (c == 'm') return nummer;
        if (c == 'o' || c == 's') {
            ++nummer;
        } else if (c == 'O' && i + 1 < spec.size() && spec[i + 1] == '{') {
            const std::size_t zu = spec.find('}', i);
            if (zu == std::string_view::npos) return 0;
            i = zu;
            ++nummer;
        } else {
            return 0;
        }
        if (nummer > '9') return 0;
    }
    return 0;
}

}  // namespace

std::optional<std::string> definition_lesen(std::string_view art, std::string_view text) {
    Leser l{text};
    std::string_view name;
    std::string_view rumpf;
    char nummer = '1';
    if (art == "let") {
        // \let\cmd\texttt: the same passage under another name.
        name = l.befehl();
        l.zeichen('=');
        const std::string_view ziel = l.befehl();
        if (name.empty() || ziel.empty() || !ungeprueftes_argument(ziel)) return std::nullopt;
        return std::string(name);
    }
    if (art.ends_with("DocumentCommand")) {
        name = l.name();
        nummer = erstes_argument(l.gruppe());
        rumpf = l.gruppe();
    } else if (art.ends_with("def")) {
        name = l.befehl();
        // Only a first parameter that is a plain argument: \def\x#1{ or \def\x#1#2{.
        if (l.text.substr(l.pos, 2) != "#1") nummer = 0;
        else if (l.text.substr(l.pos + 2, 1) != "#" && l.text.substr(l.pos + 2, 1) != "{") nummer = 0;
        l.pos = std::min(l.text.find('{', l.pos), l.text.size());
        rumpf = l.gruppe();
    } else {
        l.zeichen('*');
        name = l.name();
        std::string_view anzahl;
        std::string_view vorgabe;
        if (!l.klammer(anzahl) || anzahl.empty() || anzahl[0] < '1' || anzahl[0] > '9') return std::nullopt;
        // With a default, #1 is the optional argument and #2 the first in braces.
        if (l.klammer(vorgabe)) nummer = '2';
        if (nummer > anzahl[0]) nummer = 0;
        rumpf = l.gruppe();
    }
    if (name.empty() || nummer == 0 || !parameter_ungeprueft(rumpf, nummer)) return std::nullopt;
    return std::string(name);
}

void definitionen_auswerten() {
    // In the order of the document: a definition may build on an earlier one.
    for (const Definitionstext& d : scanner.definitionen) {
        if (auto name = definition_lesen(d.art, d.text)) scanner.eigene_befehle.insert(std::move(*name));
    }
    // Their texts (up to a kilobyte each, hundreds in a manual of macros)
    // were the largest thing the run held so far: their pages go back.
    std::vector<Definitionstext>().swap(scanner.definitionen);
    freien_speicher_abgeben();
}

}  // namespace ww
