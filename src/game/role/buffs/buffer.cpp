/*
 * Passes buff requests on to the BuffCtrl that is created with the carrier. The health calls throw
 * here, so a carrier with health has to override them.
 */
#include "game/role/buffs/buffer.h"

#include <stdexcept>

#include "game/data/config/entry_data.h"
#include "game/role/buffs/buff_ctrl.h"

namespace Game {
namespace {

[[noreturn]] void ThrowHasNoHealth(const Buffer& carrier) {
    throw std::logic_error("buffs cannot change the health of " + carrier.ToString());
}

}  // namespace

Buffer::Buffer() {
    buffCtrl = New<BuffCtrl>(this);
}

void Buffer::AddBuff(int id, const Args& args) {
    buffCtrl->DoAddBuff(id, this, args);
}

void Buffer::AddBuff(Ptr<EntryData> data, const Args& args) {
    // Stored before the add, so code that the add runs already sees this entry.
    entryData = data;
    // This goes through the virtual overload, so a subclass that overrides adding by id also
    // catches adds by entry.
    AddBuff(data->buffId, args);
}

void Buffer::RemoveBuff(int id) {
    buffCtrl->RemoveBuff(id);
}

void Buffer::ReduceDuration(int buffId, float time) {
    buffCtrl->ReduceDuration(buffId, time);
}

void Buffer::RevertHpByValue(float) {
    ThrowHasNoHealth(*this);
}

void Buffer::RevertHpByPercent(float) {
    ThrowHasNoHealth(*this);
}

void Buffer::CutHpByValue(Ref<IDamageMaker>, DamageType, const std::string&, float) {
    ThrowHasNoHealth(*this);
}

void Buffer::CutHpByPercent(Ref<IDamageMaker>, DamageType, const std::string&, float, float) {
    ThrowHasNoHealth(*this);
}

}  // namespace Game
