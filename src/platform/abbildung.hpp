// Files mapped into memory read-only, the state of a file (size and time of
// its last change), and replacing a file whole through a name of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace ww {

// Size and modification time of a regular file. Two states are equal only
// when all three agree, the time to the nanosecond.
struct Dateistand {
    std::uint64_t groesse = 0;
    std::int64_t sekunden = 0;
    std::int64_t nanosekunden = 0;
    bool gueltig = false;  // the file was a regular file when asked
    bool operator==(const Dateistand&) const = default;
};

// The state of an open file, or of a named one; gueltig stays false when
// it is no regular file or cannot be asked.
Dateistand dateistand(std::FILE* datei);
Dateistand dateistand(const std::string& name);

// A regular file mapped read-only; its pages are read as they are touched.
// The mapping lives as long as the object.
class Dateiabbildung {
public:
    // nullptr when the file is missing, no regular file, empty, or cannot
    // be mapped.
    static std::shared_ptr<const Dateiabbildung> oeffnen(const std::string& name);
    ~Dateiabbildung();
    Dateiabbildung(const Dateiabbildung&) = delete;
    Dateiabbildung& operator=(const Dateiabbildung&) = delete;

    const unsigned char* daten() const { return daten_; }
    std::size_t groesse() const { return groesse_; }
    // Gives the whole pages inside a part back: they take no memory of the
    // process until they are touched again, and are then read from the
    // file anew.
    void freigeben(std::size_t anfang, std::size_t laenge) const;

private:
    Dateiabbildung(const unsigned char* daten, std::size_t groesse) : daten_(daten), groesse_(groesse) {}
    const unsigned char* daten_;
    std::size_t groesse_;
};

// Writes the pieces one after another into a new file beside ziel (under a
// name no other file has) and renames it to ziel, so that ziel is never
// seen half written. The new file gets the permissions of vorbild.
// False when any step fails; nothing is then left behind and ziel is as
// it was.
bool datei_ersetzen(const std::string& ziel, std::initializer_list<std::string_view> teile,
                    const std::string& vorbild);

}  // namespace ww
