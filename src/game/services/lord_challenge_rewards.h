#pragma once

#include <compare>
#include <set>
#include <vector>

#include "engine/io/json.h"
#include "framework/core/services/singleton.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/namespace.h"

namespace Game {

class GameActivity_LordChallenge;
struct LevelData;

/// The lord challenge's rewards, paid once for each grant of the server. A claim's answer can be cut, lost or outlived
/// by a kill while the server keeps its grant, and the activity list names every chapter granted in its period and in
/// the round before; so the save keeps a record of the rewards paid in the server's period, written in the payment's
/// write group, and pays what the server kept and the record lacks, of the record's round even once it has ended.
class LordChallengeRewards final : public Singleton<LordChallengeRewards> {
public:
    /// One of a chapter's two lord rewards: 1, or 2 for killing the boss within the time limit.
    struct Grant {
        int chapter = 0;
        int reward = 0;
        auto operator<=>(const Grant&) const = default;
    };

    /// Pays what a claim's answer grants for the level and the record of the period lacks, and gives the pop-ups of
    /// what it paid. While the running period is not known, the list is read again and pays it.
    std::vector<PopPanelInfo> PayAnswer(const LevelData& level, bool reward1, bool reward2);
    /// Pays what the list says the server kept in its period and the record lacks, and queues its pop-ups. A list of a
    /// later period first pays what the record's own round kept and the record lacks, when it names that round as the
    /// one before, and starts the new period's record with the same write. A save without a record, as one of an
    /// earlier build, takes what the server kept as paid. A list of an earlier period than the record's, overtaken by a
    /// later one, changes nothing.
    void PayWhatTheServerKept(const GameActivity_LordChallenge& challenge);

    /// The chapters of a list that the server or the save names. Throws std::runtime_error for anything but a list of
    /// chapter numbers, or for one that names more chapters, or a higher one, than a game has.
    static std::vector<int> ChapterNumbers(const Json& list);

private:
    void ShowInTurn(std::vector<PopPanelInfo> pops);

    /// Granted by answers of this run that were not paid, while the period was not known.
    std::set<Grant> heard_;
};

}  // namespace Game
