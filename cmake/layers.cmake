# The game's folders from the bottom up, and the folders each one's code may include besides
# itself. Includes point down: nothing includes a folder above it, and no two folders include
# each other. The top CMakeLists.txt makes one library of each folder that links only the
# libraries of this list; tests/check_layers.cmake holds every source's includes to it.
set(VELMORA_LAYERS kit state objects text effects world player enemies gadgets story screens stage app)

set(VELMORA_LAYER_kit "")
set(VELMORA_LAYER_state kit)
set(VELMORA_LAYER_objects state kit)
set(VELMORA_LAYER_text state kit)
set(VELMORA_LAYER_effects objects state kit)
set(VELMORA_LAYER_world effects objects state kit)
set(VELMORA_LAYER_player world effects text objects state kit)
set(VELMORA_LAYER_enemies player world effects objects state kit)
set(VELMORA_LAYER_gadgets player world effects objects state kit)
set(VELMORA_LAYER_story effects text objects state kit)
set(VELMORA_LAYER_screens story effects text objects state kit)
set(VELMORA_LAYER_stage screens story gadgets enemies player world effects text objects state kit)
set(VELMORA_LAYER_app stage screens story gadgets enemies player world effects text objects state kit)
