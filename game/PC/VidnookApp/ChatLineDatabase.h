#pragma once
// The names and lines the live chat is made of: a data asset that the live post panel names and nothing
// changes at run time. The game's own asset is read from its data file (ChatLineDatabase.inc); tests
// build small ones of their own.
#include <memory>
#include <string>
#include <vector>

class ChatLineDatabase {
public:
    static constexpr const char* AssetName = "ChatLineDatabase";

    std::vector<std::string> userNames;
    std::vector<std::string> chatSamples;

    // The game's asset, made once and shared.
    static std::shared_ptr<const ChatLineDatabase> Load();
};
