// A temporary directory for unit tests that need real files; removed
// with everything in it at the end of the test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testhilfe {

class TempVerzeichnis {
public:
    explicit TempVerzeichnis(const std::filesystem::path& basis = std::filesystem::temp_directory_path()) {
        std::string muster = (basis / "wortwart-unit-XXXXXX").string();
        if (mkdtemp(muster.data())) pfad_ = muster;
    }
    ~TempVerzeichnis() {
        std::error_code fehler;
        if (!pfad_.empty()) std::filesystem::remove_all(pfad_, fehler);
    }
    TempVerzeichnis(const TempVerzeichnis&) = delete;
    TempVerzeichnis& operator=(const TempVerzeichnis&) = delete;

    bool gueltig() const { return !pfad_.empty(); }
    std::string operator/(const std::string& name) const { return pfad_ + "/" + name; }
    const std::string& pfad() const { return pfad_; }

    // Writes a file below the directory, making the directories it names.
    void schreibe(const std::string& name, const std::string& inhalt) const {
        const std::filesystem::path ziel(*this / name);
        std::filesystem::create_directories(ziel.parent_path());
        std::ofstream datei(ziel, std::ios::binary | std::ios::trunc);
        datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    }
    std::string lies(const std::string& name) const {
        std::ifstream datei(*this / name, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        return inhalt.str();
    }
    bool gibt(const std::string& name) const { return std::filesystem::exists(*this / name); }

private:
    std::string pfad_;
};

}  // namespace testhilfe
