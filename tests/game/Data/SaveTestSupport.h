/*
 * Gives a test its own folder on disk for as long as the object lives, and makes it the save
 * store's folder from construction on. The file helpers use the disk directly, so injected
 * failures do not touch them.
 */
#pragma once
// A temporary data folder per test, with the save store pointed at it.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/io/Files.h"
#include "game/Data/SaveSystem.h"

class TempSaveFolder {
public:
    explicit TempSaveFolder(std::shared_ptr<SaveFileOps> ops = nullptr) {
        std::random_device rd;
        // Two random numbers keep test runs going on side by side out of each other's folders.
        path = (std::filesystem::temp_directory_path() /
                ("flatcast-save-" + std::to_string(rd()) + std::to_string(rd())))
                   .string();
        std::filesystem::create_directories(path);
        SaveSystem::UseFolder(path, std::move(ops));
    }
    ~TempSaveFolder() {
        // Saves still waiting must finish first, or they could write into the folder while it is
        // being removed.
        SaveSystem::Flush(std::chrono::seconds(10));
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return engine::Files::Combine(path, name); }
    std::string Read(const std::string& name) const {
        std::string text;
        engine::Files::ReadAllText(File(name), text);
        return text;
    }
    bool Has(const std::string& name) const { return std::filesystem::exists(File(name)); }
    void Write(const std::string& name, const std::string& text) const {
        engine::Files::WriteAllText(File(name), text);
    }

    std::string path;
};
