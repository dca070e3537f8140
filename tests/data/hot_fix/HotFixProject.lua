-- A hot-update module for the tests: an entry, a panel's controller, model and view, a routine, a component,
-- a button's callbacks and a pooled object. The tests sign it with a key they make.
local GM = {}
function GM.StartGame() print("StartGame ran") end
RegisterClass("Game.GM", GM)

local Ctrl = { __base = "PanelCtrl" }
function Ctrl:ctor(tag) self.tag = tag end
function Ctrl:OnInit(name) print("ctrl OnInit " .. self.tag .. " " .. name) end
function Ctrl:OnOpen(...) print("ctrl OnOpen with " .. select("#", ...)) end
function Ctrl:OnShow(transition)
    print("ctrl OnShow " .. transition)
    CallBase(self, "OnShow")
end
function Ctrl:OnHide(transition, ...) print("ctrl OnHide " .. transition .. " and " .. select("#", ...)) end
RegisterClass("Game.HotCtrl", Ctrl)

local Model = { __base = "PanelModel" }
function Model:OnShow(transition) print("model OnShow") end
RegisterClass("Game.HotModel", Model)

local View = { __base = "PanelView" }
function View:OnTransitionStart(...) print("view OnTransitionStart with " .. select("#", ...)) end
RegisterClass("Game.HotView", View)

local Countdown = { __base = "IEnumerator" }
function Countdown:ctor(count) self.count = count end
function Countdown:MoveNext() self.count = self.count - 1; return self.count >= 0 end
function Countdown:get_Current() return self.count end
RegisterClass("Game.HotCountdown", Countdown)

local Button = {}
function Button:ctor() self.onClick = function() print("clicked") end; self.onDrag = function(v) print("dragged " .. v.x) end end
RegisterClass("Game.HotButton", Button)

local Pooled = { __base = "IPoolable" }
function Pooled:OnRecycled() print("pooled OnRecycled") end
RegisterClass("Game.HotPooled", Pooled)
local Turret = { __base = "Component" }
function Turret:OnStarted() self.frames = 0; print("component OnStarted") end
function Turret:OnFrame() self.frames = self.frames + 1; if self.frames == 3 then print("component framed 3") end end
RegisterClass("Game.HotTurret", Turret)
