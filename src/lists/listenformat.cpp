// The in-memory form of a word list and the tables of the run.
#include <algorithm>
#include <cstring>
#include <new>

#include "lists/listen.hpp"
#include "scanner/alphabet.hpp"

namespace ww {

Listen listen;
Lauftabellen lauftabellen;
Hilfstabellen hilfstabellen;

void Listen::reset() {
    standard.reset();
    erg.reset(true);
    special.reset();
    special2.reset();
    writebenutzer = 0;
    writetext = 0;
}

void Lauftabellen::reset() { std::memset(this, 0, sizeof *this); }

void Hilfstabellen::reset() {
    std::memset(endungsliste, 0, sizeof endungsliste);
    vorsilbemem.clear();
    datpointvor.clear();
    anzahl_vorsilben = 0;
    keybereich.assign({'A', '\0'});
    maxkey = 0;
    befehl1.clear();
    befehl2.clear();
    anzahl_befehle = 0;
    schluesselindex = Anfangsindex{};
    befehlsindex = Anfangsindex{};
}

int sort_function(const char* a, const char* b) {
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

void liste_aufbauen(Wortliste& liste, std::string_view inhalt) {
    try {
        std::vector<char>().swap(liste.listmem);
        liste.listmem.reserve(inhalt.size() + 1);
        liste.listmem.assign(inhalt.begin(), inhalt.end());
        liste.listmem.push_back('\0');
    } catch (const std::bad_alloc&) {
        speicher_voll();
    }
    liste_indizieren(liste);
}

void liste_indizieren(Wortliste& liste) {
    if (liste.platz <= 0 || liste.datpoint.size() < static_cast<std::size_t>(liste.platz)) {
        liste.platz = std::max<std::int32_t>(liste.platz, 100);
        liste.datpoint.resize(static_cast<std::size_t>(liste.platz), 0);
    }
    liste.filesize = static_cast<std::int32_t>(liste.listmem.size());

    std::int32_t n = 0;  // entries found
    int hoechste = 0;    // highest index cell filled so far
    int vorige = -1;     // first byte of the previous entry
    liste.position.fill(0);
    const std::size_t laenge = liste.listmem.size() - 1;  // the last byte is the closing zero
    char* mem = liste.listmem.data();
    bool nach_null = true;  // an entry may begin here
    // Whether every entry ends in a letter: such a list holds no class or
    // multi-form entries, and its search compares whole entries only.
    bool alle_einfach = true;
    for (std::size_t i = 0; i < laenge; ++i) {
        char& c = mem[i];
        if (c == '\r' || c == '\n') c = '\0';
        if (c == '\0') {
            if (!nach_null && !neuisalpha(static_cast<unsigned char>(mem[i - 1]))) alle_einfach = false;
            nach_null = true;
            continue;
        }
        if (!nach_null) continue;
        nach_null = false;
        liste.datpoint[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i);
        const int erstes = static_cast<unsigned char>(c);
        // In a sorted list the first byte only grows; where it does not,
        // the range is empty and no cell changes here.
        if (erstes != vorige) {
            for (int z = hoechste + 1; z <= erstes; ++z) liste.position[static_cast<std::size_t>(z)] = n;
            hoechste = erstes;
            vorige = erstes;
        }
        ++n;
        // Grow when the slot just filled was the last one, so one is always free.
        if (n == liste.platz) {
            try {
                liste.datpoint.resize(static_cast<std::size_t>(liste.platz) + 50, 0);
            } catch (const std::bad_alloc&) {
                speicher_voll();
            }
            liste.platz += 50;
        }
    }
    if (!nach_null && !neuisalpha(static_cast<unsigned char>(mem[laenge - 1]))) alle_einfach = false;
    liste.anzahl = n;
    liste.alle_einfach = alle_einfach;
    liste.gedaechtnis = Suchgedaechtnis{};
    const std::int32_t letzter = n > 0 ? n - 1 : 0;
    for (int z = hoechste + 1; z < 256; ++z) liste.position[static_cast<std::size_t>(z)] = letzter;
}

}  // namespace ww
