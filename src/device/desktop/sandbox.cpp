/*
 * Plays the part of the store, the adverts and the platform login on a desktop, when the config is
 * loaded and its sandbox flag is set. A request opens a window or is answered at once, and the
 * outcome goes back as a DeviceLink message. Bought orders stay in a list that is mirrored in
 * orders.json until they are consumed, and the login account stays in a database of its own. A
 * damaged file is renamed and a new one started, while a file that cannot be read for another
 * reason is left alone.
 */
#include "device/desktop/sandbox.h"

#include <algorithm>

#include "device/ad_bridge.h"
#include "device/game_link.h"
#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/io/crypto.h"
#include "engine/io/encoding.h"
#include "engine/io/files.h"
#include "engine/io/json_binding.h"
#include "engine/io/paths.h"
#include "engine/io/sql.h"
#include "framework/core/config/game_config.h"
#include "framework/core/text/localized_text.h"

namespace SDK {

/// A window with one question: its confirming or its declining button calls `onAnswer` once, and the window then goes.
class SandboxQuestionWindow : public Component {
public:
    // Has to be set before a button is pressed. Listen does not read it, so the opener may set it
    // once the window is made.
    Callback<void(bool isConfirmed)> onAnswer;

protected:
    void Listen(const Ref<Button>& confirmBtn, const Ref<Button>& declineBtn) {
        confirmBtn->onClick.Add(Bind(this, [this] { Close(true); }));
        declineBtn->onClick.Add(Bind(this, [this] { Close(false); }));
    }

private:
    void Close(bool isConfirmed) {
        // The callback is taken out of the member before it runs, so the same callback cannot get
        // a second answer, and it runs before the window is destroyed.
        std::exchange(onAnswer, nullptr)(isConfirmed);
        Owner().Destroy();
    }
};

/// Asks whether to buy.
class SandboxPurchaseWindow final : public SandboxQuestionWindow {
public:
    Ref<Text> productText;
    Ref<Button> buyBtn;
    Ref<Button> cancelBtn;

private:
    void OnCreated() override { Listen(buyBtn, cancelBtn); }
};
TORVEX_TYPE(SandboxPurchaseWindow, Component, productText, buyBtn, cancelBtn);

/// Runs for a few seconds of real time, since the game may be paused behind it.
class SandboxAdvertWindow final : public Component {
public:
    static constexpr float kSeconds = 3;

    Ref<Slider> progress;
    Ref<Button> closeBtn;
    Callback<void(bool isWatched)> onEnd;

private:
    void OnCreated() override {
        closeBtn->onClick.Add(Bind(this, [this] { Close(false); }));
    }

    void OnFrame() override {
        // At 1.5 seconds the slider stands at 0.5. The frame that reaches 3 ends the advert as
        // watched; the close button before that ends it as not watched.
        elapsed_ += Clock::UnscaledDeltaTime();
        progress->SetValue(elapsed_ / kSeconds);
        if (elapsed_ >= kSeconds) Close(true);
    }

    void Close(bool isWatched) {
        std::exchange(onEnd, nullptr)(isWatched);
        Owner().Destroy();
    }

    float elapsed_ = 0;
};
TORVEX_TYPE(SandboxAdvertWindow, Component, progress, closeBtn);

/// Asks whether to log in with the named account: its platform, and its id.
class SandboxLoginWindow final : public SandboxQuestionWindow {
public:
    Ref<Text> accountText;
    Ref<Text> idText;
    Ref<Button> loginBtn;
    Ref<Button> cancelBtn;

private:
    void OnCreated() override { Listen(loginBtn, cancelBtn); }
};
TORVEX_TYPE(SandboxLoginWindow, Component, accountText, idText, loginBtn, cancelBtn);

namespace {

// The numbers leave in the responseCode of the shop's messages, so changing one changes what the
// receiver reads.
enum ResponseCode { kOk = 0, kCancelled = 1, kStoreUnavailable = 3, kItemUnavailable = 4, kItemNotOwned = 8 };

// The load check comes first, so the flag is read only from a loaded config. A purchase, an advert
// and a login all ask this before they go on.
bool IsOn() {
    return GameConfig::IsLoaded() && GameConfig::Config().sandbox;
}

// The template is looked up by the type's name, so the asset has to be renamed along with the
// class. The window outlives a change of scene, as its answer is still awaited.
template <class Window>
Ref<Window> OpenWindow() {
    const Ref<SceneObject> object = Assets::Load<Template>(TypeOf<Window>().Name())->Instantiate();
    object->KeepAcrossScenes();
    return object->GetComponent<Window>();
}

void SendToShop(std::string method, const Json& answer) {
    DeviceLink::SendMessage("IAPUACommunication", std::move(method), answer.Dump());
}

std::vector<StoreProduct> Products() {
    GameLink* const link = GameLink::Get();
    return link ? link->StoreProducts() : std::vector<StoreProduct>();
}

// Products() returns a list of its own, so the match can be moved out of it. If two products share
// a sku the first wins; without a match, or without a GameLink, the result is empty.
std::optional<StoreProduct> FindProduct(const std::string& sku) {
    for (StoreProduct& product : Products()) {
        if (product.sku == sku) return std::move(product);
    }
    return std::nullopt;
}

std::string PriceText(const StoreProduct& product) {
    return "$" + FormatNumber(product.usPrice, "F2");
}

void SendDetails(const StoreProduct& product) {
    SendToShop("QueryGoodsDetailsCallBack", Json::Object({{"isQueryDetail", true},
                                                          {"description", ToLocalizationText(product.name)},
                                                          {"priceCurrency", PriceText(product)},
                                                          {"originalPrice", PriceText(product)},
                                                          {"currencyCode", "USD"},
                                                          {"sku", product.sku},
                                                          {"title", ToLocalizationText(product.name)},
                                                          {"price", product.usPrice},
                                                          {"skuType", EnumName(E_SkuType::inApp)}}));
}

void Refuse(const std::string& sku, ResponseCode code, const char* reason) {
    SendToShop("PurchaseCallBack",
               ToJson(IapResult{.responseCode = code, .responseDescribe = reason, .productId = sku}));
}

void SendState(bool isRewarded, E_AdCallBackState state) {
    DeviceLink::SendMessage("AdUACommunication", isRewarded ? "RewardedVideoAdState" : "InterstitialAdState",
                            EnumName(state) + "_0");
}

// A rewarded advert watched to its end sends Display_0, Rewarded_0 and Close_0 in that order;
// closed early, it sends Display_0 and Close_0. An interstitial never sends Rewarded_0. With the
// sandbox off no window opens and only DisplayFailed_0 goes out.
void ShowAdvert(bool isRewarded) {
    if (!IsOn()) return SendState(isRewarded, E_AdCallBackState::DisplayFailed);

    SendState(isRewarded, E_AdCallBackState::Display);
    OpenWindow<SandboxAdvertWindow>()->onEnd = Unowned([isRewarded](bool isWatched) {
        if (isRewarded && isWatched) SendState(isRewarded, E_AdCallBackState::Rewarded);
        SendState(isRewarded, E_AdCallBackState::Close);
    });
}

/// Moves a damaged file, and a database's journal beside it, to the first free name of the form "NAME.damaged-N.EXT",
/// and gives that name. Throws IoError.
std::filesystem::path KeepAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    // The empty path lets the first pass run. If orders.damaged-1.json is already there, the loop
    // goes on to orders.damaged-2.json, so no earlier copy is overwritten.
    for (int number = 1; aside.empty() || Files::Exists(aside); ++number) {
        aside =
            file.parent_path() / Format("{0}.damaged-{1}{2}", file.stem().string(), number, file.extension().string());
    }
    Files::Rename(file, aside);
    // SQLite finds a journal by the database's name, so one left behind could be applied to the
    // new database made under the old name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path beside = file.string() + suffix;
        if (Files::Exists(beside)) Files::Rename(beside, aside.string() + suffix);
    }
    return aside;
}

/// An orders file larger than this holds no list that the store wrote.
constexpr std::int64_t kLargestOrdersFile = std::int64_t{4} << 20;
constexpr std::size_t kLongestSku = 256;

/// The order that a purchase of the product makes, the number-th of its run.
IapResult MadeOrder(const std::string& sku, std::int64_t time, int number) {
    // Time 1700000000000 and number 2 give the id sandbox-1700000000000-2 and the token
    // receipt-sandbox-1700000000000-2. ReadOrder rebuilds each kept order through this function
    // and compares the two, so changing a member here makes files written before the change count
    // as damaged.
    const std::string orderId = Format("sandbox-{0}-{1}", time, number);
    return IapResult{.isPurchase = true,
                     .purchaseOrderId = orderId,
                     .purchaseState = 1,
                     .productId = sku,
                     .purchaseTime = time,
                     .purchaseToken = "receipt-" + orderId,
                     .platform = "desktop"};
}

/// The order kept as `kept`, which must be one that `MadeOrder` made, in every member. Throws JsonError.
IapResult ReadOrder(const Json& kept) {
    if (!kept.IsObject()) kept.Fail("an order is no object");
    const std::string& sku = kept.At("productId").AsString();
    if (sku.empty() || sku.size() > kLongestSku) kept.Fail("the order's product is empty or too long");
    const std::int64_t time = kept.At("purchaseTime").AsLong();
    if (time <= 0) kept.Fail("the order's time is not after 1970");
    const std::string& orderId = kept.At("purchaseOrderId").AsString();
    const std::string prefix = Format("sandbox-{0}-", time);
    // Only the part after the prefix is parsed: for sandbox-1700000000000-2 that is 2. A wrong
    // prefix, text that is no number and a number below 1 are all refused.
    const std::optional<int> number =
        orderId.starts_with(prefix) ? ParseInt(std::string_view(orderId).substr(prefix.size())) : std::nullopt;
    if (!number || *number < 1) kept.Fail("the order's id is not one that the store gives");
    // Comparing the whole JSON with a rebuilt order checks the members not read above, such as the
    // token and the platform, and refuses extra ones. It also refuses an id that ends in -02,
    // since the rebuilt one ends in -2.
    IapResult order = MadeOrder(sku, time, *number);
    if (ToJson(order) != kept) kept.Fail("the order holds members or values that the store does not write");
    return order;
}

/// The orders kept in the file. Throws JsonError when it holds anything but a list of orders that the store made, each
/// once, and IoError when it cannot be read.
std::vector<IapResult> ReadOrders(const std::filesystem::path& file) {
    // The size is checked before the file is read, so an oversized one is never taken into memory.
    // The limit is 4194304 bytes, and a file of just that size still passes.
    if (Files::Size(file) > kLargestOrdersFile) throw JsonError(file.string() + " is larger than any list of orders");
    const Json kept = Json::Parse(Files::ReadText(file), file.string());
    if (!kept.IsArray()) kept.Fail("the orders are no list");
    std::vector<IapResult> orders;
    for (const Json& item : kept.Items()) {
        IapResult order = ReadOrder(item);
        // Consume finds an order by its token, so two orders with one token could not be told
        // apart.
        if (std::ranges::find(orders, order.purchaseToken, &IapResult::purchaseToken) != orders.end()) {
            item.Fail("an order is there twice");
        }
        orders.push_back(std::move(order));
    }
    return orders;
}

/// The orders kept in the file, and an empty list without one. A damaged file is kept aside, and the store goes on with
/// no orders; one that cannot be read or put aside gives nothing, and is left as it is.
std::optional<std::vector<IapResult>> LoadOrders(const std::filesystem::path& file) {
    std::error_code unknown;
    // A query that fails is not the same as a missing file: taking it for an empty list would let
    // the next save write over orders that are still there.
    if (!std::filesystem::exists(file, unknown) && !unknown) return std::vector<IapResult>();
    try {
        // KeepAside can throw IoError from within the inner handler, and a handler beside that one
        // would not catch it. The outer try does, along with an IoError from ReadOrders.
        try {
            return ReadOrders(file);
        } catch (const JsonError& damage) {
            const std::filesystem::path aside = KeepAside(file);
            Log::Warning(
                Format("the sandbox's orders were damaged and are kept as {0}; the store goes on with none: {1}",
                       aside.string(), damage.what()));
            return std::vector<IapResult>();
        }
    } catch (const IoError& error) {
        Log::Warning(std::string("the sandbox's orders cannot be read or put aside, and are left as they are: ") +
                     error.what());
        return std::nullopt;
    }
}

}  // namespace

// Answers go out as messages, so nothing is returned. The query for subscriptions gets an empty
// list, in line with SendDetails, which offers each product as inApp.
void SandboxStore::Call(std::string_view method, const Args& args) {
    if (method == "Purchase") Purchase(args.at(0).As<std::string>());
    if (method == "ConsumeOrder") Consume(args.at(0).As<std::string>(), args.at(1).As<std::string>());
    if (method == "QueryInAppPurchasesAsync") SendUnconsumed();
    if (method == "QuerySubsPurchasesAsync") SendToShop("QueryPurchasesSubsCallBack", Json::Array());
    if (method == "QueryGoodsDetailsAsync") {
        for (const StoreProduct& product : Products()) {
            SendDetails(product);
        }
    }
}

// Each failed check sends its own refusal, so the shop hears back without a window. The orders are
// read before the window opens because Deliver uses the list without a check for null.
void SandboxStore::Purchase(const std::string& sku) {
    if (!IsOn()) return Refuse(sku, kStoreUnavailable, "there is no store");
    const std::optional<StoreProduct> product = FindProduct(sku);
    if (!product) return Refuse(sku, kItemUnavailable, "there is no such product");
    if (!Unconsumed()) return Refuse(sku, kStoreUnavailable, "the store cannot read the orders that it keeps");

    const Ref<SandboxPurchaseWindow> window = OpenWindow<SandboxPurchaseWindow>();
    window->productText->SetText(ToLocalizationText(product->name) + "  " + PriceText(*product));
    window->onAnswer = Bind(
        this, [this, sku](bool isConfirmed) { isConfirmed ? Deliver(sku) : Refuse(sku, kCancelled, "cancelled"); });
}

void SandboxStore::Deliver(const std::string& sku) {
    // The purchase that asked has read the orders.
    const IapResult& order =
        Unconsumed()->emplace_back(MadeOrder(sku, Clock::UtcNow().ToUnixMilliseconds(), ++orderCount_));
    // Saved before the shop is told, so if the game ends in between, the order is still on disk
    // for SendUnconsumed to report.
    SaveUnconsumed();
    SendToShop("PurchaseCallBack", ToJson(order));
    SendToShop("ValidateResultCallBack",
               Json::Object({{"isPurchase", true}, {"responseCode", kOk}, {"purchaseOrderId", order.purchaseOrderId}}));
}

void SandboxStore::Consume(const std::string& sku, const std::string& token) {
    std::vector<IapResult> none;
    // A list that cannot be read counts as empty here: the answer is then isConsume false with
    // kItemNotOwned, and nothing is saved.
    std::vector<IapResult>* const kept = Unconsumed();
    std::vector<IapResult>& unconsumed = kept ? *kept : none;
    const auto order = std::ranges::find(unconsumed, token, &IapResult::purchaseToken);
    const bool isOwned = order != unconsumed.end();
    // Sent before the erase, which would invalidate the iterator that the answer reads.
    SendToShop("ConsumeOrderCallBack", Json::Object({{"isConsume", isOwned},
                                                     {"consumeOrderId", isOwned ? order->purchaseOrderId : ""},
                                                     {"consumeProductId", sku},
                                                     {"consumeToken", token},
                                                     {"responseCode", isOwned ? kOk : kItemNotOwned}}));
    if (!isOwned) return;
    unconsumed.erase(order);
    SaveUnconsumed();
}

std::filesystem::path SandboxStore::OrdersFile() {
    return Paths::DataDir() / "Sandbox" / "orders.json";
}

// Reads the file once and then keeps the list; a failed read leaves the member empty, so the next
// call tries again. Null means that the orders are unknown, not that there are none.
std::vector<IapResult>* SandboxStore::Unconsumed() {
    if (!unconsumed_) unconsumed_ = LoadOrders(OrdersFile());
    return unconsumed_ ? &*unconsumed_ : nullptr;
}

// Needs a list that Unconsumed() has loaded, since it dereferences the member without a check. The
// whole list is written each time.
void SandboxStore::SaveUnconsumed() const {
    Files::Write(OrdersFile(), ToJson(*unconsumed_).Dump());
}

void SandboxStore::SendUnconsumed() {
    Json orders = Json::Array();
    const std::vector<IapResult>* const kept = Unconsumed();
    for (const IapResult& order : kept ? *kept : std::vector<IapResult>()) {
        orders.Add(Json::Object({{"isLostOrder", true},
                                 {"orderId", order.purchaseOrderId},
                                 {"productId", order.productId},
                                 {"purchaseTime", order.purchaseTime},
                                 {"purchaseToken", order.purchaseToken}}));
    }
    SendToShop("QueryPurchasesInAppCallBack", orders);
}

namespace {

/// Tells the game server that the sandbox gave the id, and that it checks the token.
constexpr char kSandboxMark[] = "sandbox-";
// Each byte becomes two hex digits, so an id with its mark is 8 + 32 = 40 characters long, and a
// token is 64.
constexpr std::size_t kAccountIdBytes = 16;
constexpr std::size_t kAccountTokenBytes = 32;

struct SandboxAccount {
    std::string id;
    std::string token;
};

/// Throws a damaged file's error unless the account is of the form that an install makes.
void CheckAccount(const SandboxAccount& account) {
    const auto isHex = [](const std::string& text, std::size_t bytes) {
        return text.size() == 2 * bytes && std::ranges::all_of(text, [](char digit) {
                   return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
               });
    };
    const std::string_view mark = kSandboxMark;
    // The mark is tested first, as substr would throw on an id shorter than the mark.
    if (!account.id.starts_with(mark) || !isHex(account.id.substr(mark.size()), kAccountIdBytes) ||
        !isHex(account.token, kAccountTokenBytes)) {
        throw SqlError(SandboxLogin::AccountFile().string() + ": the account is not one that the sandbox made",
                       SqlError::Kind::Damaged);
    }
}

/// The account kept in the file, made when the file holds none. Throws SqlError.
SandboxAccount ReadAccount() {
    // SQLite creates a missing database file but not its folder.
    Files::CreateFolder(SandboxLogin::AccountFile().parent_path());
    // Reads the config, so it has to be loaded by now; ManualLogin makes sure of that through
    // IsOn.
    SqlConnection db(SandboxLogin::AccountFile(), GameConfig::Config().dbPassword);
    // Damage beyond the first page does not show on opening.
    const std::string verdict = db.QueryValue("PRAGMA quick_check").AsText();
    if (verdict != "ok") {
        throw SqlError(SandboxLogin::AccountFile().string() + " is damaged: " + verdict, SqlError::Kind::Damaged);
    }
    db.Execute("CREATE TABLE IF NOT EXISTS account (id TEXT NOT NULL, token TEXT NOT NULL)");
    const SqlResult kept = db.Query("SELECT id, token FROM account");
    if (!kept.rows.empty()) {
        const SandboxAccount account{kept.rows.front().at(0).AsText(), kept.rows.front().at(1).AsText()};
        CheckAccount(account);
        return account;
    }

    SandboxAccount made{kSandboxMark + HexEncode(Crypto::RandomBytes(kAccountIdBytes)),
                        HexEncode(Crypto::RandomBytes(kAccountTokenBytes))};
    db.Run("INSERT INTO account VALUES (?, ?)", {made.id, made.token});
    return made;
}

/// The install's account, made the first time that it is asked for, and again when the file that kept it is damaged.
/// A file that cannot be opened otherwise, as one that another program holds locked, throws SqlError and is left alone.
SandboxAccount InstallAccount() {
    try {
        return ReadAccount();
    } catch (const SqlError& error) {
        if (error.kind != SqlError::Kind::Damaged) throw;
        Log::Warning(std::string("the sandbox's account cannot be read: ") + error.what());
    }
    // The connection in ReadAccount has been destroyed by now, so it no longer holds the file that
    // is renamed. The old name is then free and the second read makes a new account. An error from
    // that read goes on to ManualLogin, so there is only one retry.
    const std::filesystem::path aside = KeepAside(SandboxLogin::AccountFile());
    Log::Warning(Format("the sandbox's account was damaged and is kept as {0}; a new account is made", aside.string()));
    return ReadAccount();
}

void SendLoginFailure(const std::string& reason) {
    DeviceLink::SendMessage("LoginUACommunication", "LoginFailCallBack",
                            Json::Object({{"code", 0}, {"msg", reason}}).Dump());
}

}  // namespace

std::filesystem::path SandboxLogin::AccountFile() {
    return Paths::DataDir() / "Sandbox" / "Account.db";
}

// The result tells whether the sandbox took the login over, not whether it succeeded: false means
// that the sandbox is off, and true also covers a failure that has already been sent. The account
// is read before the window opens, so a failure shows no window.
bool SandboxLogin::ManualLogin(const std::string& channel) {
    if (!IsOn()) return false;
    SandboxAccount account;
    try {
        account = InstallAccount();
    } catch (const std::exception& error) {
        Log::Warning(std::string("the sandbox's account could not be read: ") + error.what());
        SendLoginFailure("the sandbox's account could not be read");
        return true;
    }

    const Ref<SandboxLoginWindow> window = OpenWindow<SandboxLoginWindow>();
    window->accountText->SetText(ToLocalizationText(channel));
    window->idText->SetText(account.id);
    // The answer comes after this method has returned, so the callback holds its own copies of the
    // channel and the account.
    window->onAnswer = Unowned([channel, account](bool isConfirmed) {
        constexpr int kGameChannel = 1;
        if (!isConfirmed) return SendLoginFailure("cancelled");
        DeviceLink::SendMessage(
            "LoginUACommunication", "LoginSuccessCallBack",
            Json::Object(
                {{"channel", kGameChannel}, {"type", channel}, {"sdkId", account.id}, {"token", account.token}})
                .Dump());
    });
    return true;
}

Value SandboxAdverts::Call(std::string_view method) {
    // The same test as in ShowAdvert, so an advert counts as ready under the condition that lets
    // it be shown.
    if (method == "InterstitialAdIsReady" || method == "RewardVideoAdReady") return IsOn();
    if (method == "ShowInterstitialAd") ShowAdvert(false);
    if (method == "ShowRewardVideoAd") ShowAdvert(true);
    return {};
}

}  // namespace SDK
