#pragma once

#include <map>

#include "framework/core/services/singleton.h"
#include "framework/data/table.h"
#include "game/namespace.h"

namespace Game {

class Buff;
struct BuffData;

/// Knows the buff rows by id.
class BuffSystem final : public Singleton<BuffSystem> {
public:
    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Both give null, after an error line, for an unknown id.
    Ptr<BuffData> GetBuffDataById(int id) const;
    /// A new buff of the kind that the row names, not yet started.
    Ptr<Buff> GetBuffById(int id) const;

private:
    Ptr<Table<BuffData>> buffDataTable_;
    std::map<int, Ptr<BuffData>> buffDatas_;
};

}  // namespace Game
