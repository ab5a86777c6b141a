// The DOS drives that both programs and the emulator see: a host folder for each
// letter in use. Folders are kept as absolute paths without symbolic links.
#pragma once
#include <array>
#include <string>

class DosDrives {
public:
    static constexpr char FIRST = 'C';
    static constexpr char LAST = 'Y';  // dosbox keeps Z: for itself

    // False when letter is outside C..Y or folder is not an existing directory;
    // error then says why. A letter set twice takes the later folder.
    bool set(char letter, const std::string& folder, std::string& error);
    bool has(char letter) const noexcept;
    // The host folder of letter; empty when the letter is not in use.
    const std::string& folder(char letter) const noexcept;

    // The highest letter from Y down that is not in use; 0 when every one is.
    char free_letter() const noexcept;

    // Sets ZALTO_DRIVE_<letter> for each letter in use and removes every other
    // ZALTO_DRIVE_ variable, so that both programs see exactly this table.
    void export_to_environment() const;

    // The drive whose folder holds host_path (the path itself or below it), 0 when
    // none does.
    char drive_of(const std::string& host_path) const noexcept;

private:
    std::array<std::string, 26> folders_;
};
