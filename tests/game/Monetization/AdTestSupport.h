/*
 * Scoped setup for ad tests: building a ManualAds swaps the global ad service and captures log
 * lines, and destroying it undoes both and drops the completion handlers, so two must not overlap.
 */
#pragma once
// A manual ad stand-in installed for one test, and the log lines logged meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/services/LocalAdService.h"
#include "game/Monetization/AdManager.h"

class ManualAds {
public:
    explicit ManualAds(engine::World& world)
        : service(std::make_shared<engine::LocalAdService>(world, engine::LocalAdService::Mode::Manual)) {
        engine::AdService::Set(service);
        // The sink captures this object, so it has to be removed before the object dies.
        sink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        engine::Log::SetStderrEnabled(false);
    }
    ~ManualAds() {
        engine::Log::SetStderrEnabled(true);
        engine::Log::RemoveSink(sink);
        engine::AdService::Set(nullptr);
        AdManager::OnRewardedAdCompleted.Clear();
    }
    // Matches a whole line exactly; a fragment of a longer line does not count.
    bool Logged(const std::string& text) const {
        for (const std::string& l : lines)
            if (l == text) return true;
        return false;
    }
    int CallsOf(const std::string& call) const {
        int n = 0;
        for (const std::string& c : service->Calls())
            n += c == call;
        return n;
    }

    std::shared_ptr<engine::LocalAdService> service;
    std::vector<std::string> lines;
    int sink = 0;
};
