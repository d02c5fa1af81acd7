#pragma once
// The one list of what a new run makes fresh: the application's resetRun walks
// it, and so does every test fixture that starts from a fresh run. The framework
// lists its own singletons; a floor above adds its own when it is installed
// (after the framework's, so the order is the floors' order).
//
// An entry may be kept across runs on purpose; it then says why, and only
// resetAll() (a test starting from nothing) runs it.

#include <functional>
#include <string>
#include <vector>

class QuibRunReset {
public:
    using Reset = std::function<void()>;
    struct Entry {
        std::string name;
        Reset reset;
        // Empty: reset for every run. Otherwise why a run keeps it.
        std::string keptBecause;
    };

    // Adds an entry at the end; an entry of that name already listed is replaced
    // where it stands.
    static void add(std::string name, Reset reset, std::string keptBecause = std::string());
    // Every entry a run resets, in list order.
    static void resetRun();
    // Every entry, those a run keeps too.
    static void resetAll();
    static const std::vector<Entry>& getEntries();

    QuibRunReset() = delete;
};
