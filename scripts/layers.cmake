# The game's layers, bottom up, each a set of file patterns under the source tree. A layer may
# include the engine (stage/), its own files and the layers below it; the activities may also
# use the settings panel of the screens, and nothing else of them. The app's table of
# activities is what the hub is handed, so nothing below the app reaches an activity.
set(MAKEOVER_LAYERS state bridge scaffold screens activities app)
set(MAKEOVER_LAYER_state app/shared_state.* app/look.*)
set(MAKEOVER_LAYER_bridge bridge/*)
set(MAKEOVER_LAYER_scaffold app/design_layer.* app/design_size.h app/screen.* app/layout.*
    app/screen_traits.h)
set(MAKEOVER_LAYER_screens screens/*)
set(MAKEOVER_LAYER_activities activities/*)
set(MAKEOVER_LAYER_app app/game_application.* app/boot.* app/scenes.h)
# What the activities may use of the screens: the settings panel.
set(MAKEOVER_SETTINGS_PANEL screens/setting_playarea.h screens/settings_panel.h
    screens/baby_setting_panel.h screens/panel_variants.h)

# The files of one layer, relative to `root`, sorted.
function(makeover_layer_files root layer out)
  set(files)
  foreach(pattern ${MAKEOVER_LAYER_${layer}})
    # A build picks up a new file of a layer's folder; a script reads the tree as it is.
    if(CMAKE_SCRIPT_MODE_FILE)
      file(GLOB_RECURSE found RELATIVE ${root} ${root}/${pattern})
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${pattern})
    endif()
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
