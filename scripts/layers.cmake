# The game's layers, bottom up: one folder a layer. A layer may include the engine (stage/), its
# own files and the layers below it; the activities may also use the settings panel of the
# screens, and nothing else of them. The app's table of activities is what the hub is handed,
# so nothing below the app reaches an activity.
set(MAKEOVER_LAYERS state bridge scaffold screens activities app)
# What the activities may use of the screens: the settings panel.
set(MAKEOVER_SETTINGS_PANEL screens/setting_playarea.h screens/settings_panel.h
    screens/baby_setting_panel.h screens/panel_variants.h)

# The files of one layer's folder, relative to `root`, sorted.
function(makeover_layer_files root layer out)
  # A build picks up a new file of a layer's folder; a script reads the tree as it is.
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB_RECURSE files RELATIVE ${root} ${root}/${layer}/*)
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${layer}/*)
  endif()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
