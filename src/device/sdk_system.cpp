/*
 * Sets up the SDK's root object and its bridges. OnSingletonInit creates the receivers at which
 * the device's answers arrive, and Init swaps the neutral bridges for those that reach the device,
 * then initialises them.
 */
#include "device/sdk_system.h"

#include "device/receivers.h"
#include "device/sdk_log.h"
#include "device/thread_helper.h"
#include "framework/core/log/game_log.h"
#include "framework/ui/widgets/screen_adapters.h"

namespace SDK {
namespace {

/// Each on a child that is named after its class, which is how the device addresses it.
template <class... Receivers>
void AddReceivers(SceneObject& parent) {
    (SceneObject::Create(std::string(TypeOf<Receivers>().Name()), &parent)->template AddComponent<Receivers>(), ...);
}

}  // namespace

void SdkSystem::Log(std::string_view ss) {
    if (GameLog::logEnable()) GameLog::LogFormat("Torvex ===> SDK:{0}", Redact(ss));
}

void SdkSystem::OnSingletonInit() {
    Owner().KeepAcrossScenes();
    // Each receiver must stay the first component of its child, since SendMessage runs the method
    // on component 0.
    AddReceivers<AdUACommunication, IAPUACommunication, LoginUACommunication, CDKUACommunication, MailUACommunication>(
        Owner());
}

Ptr<AsyncProcess> SdkSystem::Init(Ptr<AsyncProcess> process) {
    // All bridges are replaced before the first is initialised, so that code run by an
    // initialisation finds only new ones. A listener added to the store's bridge earlier stays
    // with the old one.
    MyIAPSDK = New<IAPSDKAndriod>();
    MyAdSDK = New<AdSDKAndriod>();
    MyLoginSDK = New<LoginSDKAndroid>();
    MyAnalyticsSDK = New<AnalyticsSDKAndroid>();
    MyCommonSDK = New<CommonAndroid>();
    MyArchivedSDK = New<ArchivedSDKAndroid>();
    MyCDKSDK = New<CDKSDKAndroid>();
    MyMailSDK = New<MailSDKAndroid>();
    MyPushSDK = New<PushSDKAndroid>();

    MyIAPSDK->InitializeIAPSDK();
    MyAdSDK->InitializeAdSDK();
    MyLoginSDK->InitializeLoginSDK();
    MyAnalyticsSDK->InitializeAnalyticsSDK();
    MyCommonSDK->InitCommon();
    MyArchivedSDK->InitializeArchivedSDK();
    MyCDKSDK->InitializeCDKSDK();
    MyMailSDK->InitializeMailSDK();
    MyPushSDK->InitializePushSDK();

    // Binds the new common bridge, so this has to follow its creation above.
    SetCutOutTest(Bind(MyCommonSDK, &CommonBase::GetBangsInfo));

    // It must exist before a worker posts to it.
    ThreadHelper::Instance();
    return MonoSingleton::Init(process);
}

}  // namespace SDK
