#include "framework/core/events/notify_data.h"

#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(NotifyData, Object);

void NotifyData::RegistePropertyChanged(const MPropertyChangedEventHandler& callback) {
    propertyChanged_.Add(callback);
}

void NotifyData::UnRegistePropertyChanged(const MPropertyChangedEventHandler& callback) {
    propertyChanged_.Remove(callback);
}

void NotifyData::OnPropertyChanged(std::string_view propertyName, const Args& args) {
    if (!propertyChanged_.IsEmpty()) propertyChanged_.Raise(*this, {std::string(propertyName), args});
}

}  // namespace Torvex
