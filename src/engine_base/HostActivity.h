#pragma once

#include <initializer_list>
#include <optional>
#include <span>

namespace Ovin {

/// The program that loaded the library, as the game sees it: a set of static methods, any of which may be
/// missing.
class HostActivity {
public:
    /// A method's name and its signature in the notation of Java.
    struct Method {
        const char* name = "";
        const char* signature = "";
    };

    static constexpr Method kExitGame{"exit_game", "()V"};
    static constexpr Method kGetGameTime{"getGameTime", "()I"};
    static constexpr Method kDirectCall{"direct_call", "()V"};
    static constexpr Method kViewMoreGame{"viewMoreGame", "()V"};
    static constexpr Method kIsOpenMusic{"isOpenMusic", "()Z"};
    static constexpr Method kStageStatistics{"stageStatistics", "(III)V"};

    virtual ~HostActivity() = default;
    virtual bool has(const Method& method) = 0;
    /// Only for a method that it has. A void method gives 0, a boolean 0 or 1.
    virtual int call(const Method& method, std::span<const int> arguments) = 0;
};

/// The host keeps the object alive until it sets another, or null.
void setHostActivity(HostActivity* activity);
bool hostHas(const HostActivity::Method& method);
/// Nothing when the host lacks the method.
std::optional<int> callHost(const HostActivity::Method& method, std::initializer_list<int> arguments = {});

}  // namespace Ovin
