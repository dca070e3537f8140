#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/core/value.h"
#include "framework/namespace.h"

namespace Torvex {

struct MPropertyChangedEventArgs {
    std::string PropertyName;
    /// The extra values that came with the change.
    Args args;
};

using MPropertyChangedEventHandler = Callback<void(Object& sender, const MPropertyChangedEventArgs& e)>;

/// A record that tells its watchers which of its properties has changed. A copy starts without watchers.
class NotifyData : public Object {
public:
    NotifyData() = default;
    NotifyData(const NotifyData& other) : Object(other) {}
    NotifyData& operator=(const NotifyData&) { return *this; }

    void RegistePropertyChanged(const MPropertyChangedEventHandler& callback);
    void UnRegistePropertyChanged(const MPropertyChangedEventHandler& callback);

protected:
    virtual void OnPropertyChanged(std::string_view propertyName, const Args& args = {});

private:
    Signal<Object&, const MPropertyChangedEventArgs&> propertyChanged_;
};

}  // namespace Torvex
