/*
 * Supplies one popup as JSON text, a tree in which each object lists its components by "type" and
 * nests further objects under "children". The root carries the Canvas and a PopupProbe, and its
 * three children are Fade, Shadow and Panel, with the popup's visible content inside Panel.
 * Objects refer to one another by text: the input field names its text, placeholder and focus
 * frame by paths that start at Panel, and both buttons name calls on PopupProbe. Renaming or
 * moving an object on such a path therefore means editing the path too, and a loader has to know
 * the PopupProbe type as well as the UI ones.
 */
#pragma once
// A popup as the game's content lays them out: a dimming fade, a nine-sliced panel with a shadow,
// a header with a Chinese title, an icon, a message, a progress bar at 60 percent (the fill's
// local x scale, pivot at the left), a name field and two buttons.
namespace ui_test {

// The raw string ends only at the closing parenthesis followed by json and a quote, so quotes and
// brackets inside need no escaping, but C++ comments cannot go in the text. Where the anchors span
// the parent, Size is added to the parent's size: Title is 860 - 60 = 800 wide, and Focus is 700 +
// 12 by 110 + 12, which leaves 6 units showing on each side of the field. BarFill spans the
// 620-wide track, and its x scale of 0.6 about the left pivot leaves 372 units. The "60%" label is
// separate text, so change it together with that scale.
inline const char* kSamplePopup = R"json({
  "name": "PopupSample",
  "components": [{"type": "Canvas", "SortOrder": 10}, {"type": "PopupProbe"}],
  "children": [
    {"name": "Fade", "components": [
      {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
      {"type": "Image", "Color": "#00000099"}]},
    {"name": "Shadow", "position": [0, -18, 0], "components": [
      {"type": "RectTransform", "Size": [940, 1180]},
      {"type": "Image", "Sprite": "Sprites/UI/shadow", "Type": "Sliced", "SliceBorder": [40, 40, 40, 40],
       "SliceScale": 1.6, "RaycastTarget": false}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "Size": [860, 1100]},
      {"type": "Image", "Sprite": "Sprites/UI/panel", "Type": "Sliced", "SliceBorder": [32, 32, 32, 32],
       "SliceScale": 1.5, "Color": "#fff6e6"}],
     "children": [
      {"name": "Header", "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "Size": [0, 210]},
        {"type": "Image", "Sprite": "Sprites/UI/panel", "Type": "Sliced", "SliceBorder": [32, 32, 32, 32],
         "SliceScale": 1.5, "Color": "#ff8a3d"}],
       "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [-60, 0]},
          {"type": "Text", "Text": "关卡完成! Level 12", "FontSize": 76, "Bold": true, "Color": "#ffffff",
           "OutlineColor": "#b34d0f", "OutlineWidth": 3}]}]},
      {"name": "Icon", "position": [0, 210, 0], "components": [
        {"type": "RectTransform", "Size": [220, 220]},
        {"type": "Image", "Sprite": "Sprites/Icons/crown", "PreserveAspect": true}]},
      {"name": "Message", "position": [0, 30, 0], "components": [
        {"type": "RectTransform", "Size": [740, 130]},
        {"type": "Text", "Text": "吃掉了 60 个市民 — eat 100 to win the city!", "FontSize": 44, "Color": "#5a4632"}]},
      {"name": "BarTrack", "position": [-40, -90, 0], "components": [
        {"type": "RectTransform", "Size": [620, 56]},
        {"type": "Image", "Sprite": "Sprites/UI/pill", "Type": "Sliced", "SliceBorder": [16, 16, 16, 16],
         "SliceScale": 1.75, "Color": "#e0d3bf"}],
       "children": [
        {"name": "BarFill", "scale": [0.6, 1, 1], "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Pivot": [0, 0.5], "Size": [0, 0],
           "AnchoredPosition": [0, 0]},
          {"type": "Image", "Color": "#48c774"}]},
        {"name": "BarLabel", "components": [
          {"type": "RectTransform", "AnchorMin": [1, 0.5], "AnchorMax": [1, 0.5], "Pivot": [0, 0.5],
           "Size": [130, 60], "AnchoredPosition": [20, 0]},
          {"type": "Text", "Text": "60%", "FontSize": 42, "Bold": true, "Color": "#2f8a4b", "Align": "Left"}]}]},
      {"name": "NameField", "position": [0, -220, 0], "components": [
        {"type": "RectTransform", "Size": [700, 110]},
        {"type": "Image", "Sprite": "Sprites/UI/field", "Type": "Sliced", "SliceBorder": [20, 20, 20, 20],
         "SliceScale": 1.2},
        {"type": "InputField", "TextComponent": "@Panel/NameField/Text", "Placeholder": "@Panel/NameField/Placeholder",
         "FocusFrame": "@Panel/NameField/Focus", "CharacterLimit": 12}],
       "children": [
        {"name": "Focus", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [12, 12]},
          {"type": "Image", "Color": "#ffb02e", "RaycastTarget": false}]},
        {"name": "Placeholder", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [-60, 0]},
          {"type": "Text", "Text": "输入你的名字", "FontSize": 42, "Color": "#a89b8c", "Align": "Left"}]},
        {"name": "Text", "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [-60, 0]},
          {"type": "Text", "FontSize": 42, "Color": "#3a2e22", "Align": "Left", "Wrap": false}]}]},
      {"name": "ButtonNext", "position": [0, -410, 0], "components": [
        {"type": "RectTransform", "Size": [540, 160]},
        {"type": "Image", "Sprite": "Sprites/UI/button", "Type": "Sliced", "SliceBorder": [32, 32, 32, 32],
         "SliceScale": 1.6, "Color": "#3fcf5e"},
        {"type": "Button", "OnClick": [{"target": "@", "call": "PopupProbe.Next"}]}],
       "children": [
        {"name": "Label", "position": [0, 6, 0], "components": [
          {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
          {"type": "Text", "Text": "下一关 NEXT", "FontSize": 62, "Bold": true, "Color": "#ffffff",
           "OutlineColor": "#23803d", "OutlineWidth": 3}]}]},
      {"name": "ButtonClose", "components": [
        {"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1], "Size": [120, 120],
         "AnchoredPosition": [-10, -10]},
        {"type": "Image", "Sprite": "Sprites/Icons/close"},
        {"type": "Button", "OnClick": [{"target": "@", "call": "PopupProbe.Close"}]}]}]}]
})json";

}  // namespace ui_test
