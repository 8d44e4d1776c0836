# The web build (included from the top CMakeLists.txt under Emscripten): build/web/vulknogg.html with
# its script, its wasm, the preloaded sprite templates, the web font, the icon, the manifest and the
# offline worker beside it. No SDL, tests or benchmarks here.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
# The page's scripts, one concern each, put before the program in this order; imports.js is the page's
# end of every call the game makes (platform/web/bridge.h).
set(WEB_PAGE_SCRIPTS saves pictures drawing audio input share net)
set(WEB_PAGE_FLAGS "SHELL:--js-library ${WEB_DIR}/page/imports.js")
set(WEB_PAGE_FILES ${WEB_DIR}/page/imports.js)
foreach(script ${WEB_PAGE_SCRIPTS})
  list(APPEND WEB_PAGE_FLAGS "SHELL:--pre-js ${WEB_DIR}/page/${script}.js")
  list(APPEND WEB_PAGE_FILES ${WEB_DIR}/page/${script}.js)
endforeach()
add_executable(vulknogg app/web_main.cpp ${WEB_SOURCES})
target_link_libraries(vulknogg PRIVATE vulknogg_game)
# The smallest download: every part of the program made for size and optimised across its files when
# linked, with the small allocator (a tenth less to download than -Os alone).
foreach(part vulknogg_engine vulknogg_game vulknogg)
  target_compile_options(${part} PRIVATE -Oz -flto)
endforeach()
target_link_options(vulknogg PRIVATE -Oz -flto -sMALLOC=emmalloc)
set_target_properties(vulknogg PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(vulknogg PRIVATE
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  ${WEB_PAGE_FLAGS}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sprites@/assets/sprites"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=[_main,_vk_web_start,_vk_web_frames,_vk_web_pointer,_vk_web_key,_vk_web_focus,_vk_web_resize,_vk_web_dump,_vk_web_frame_number,_vk_web_room_to_device,_vk_web_scene,_vk_web_key_code,_vk_web_reduce_motion,_vk_web_motion_reduced,_vk_web_picture,_vk_web_picture_count,_vk_web_idle,_vk_web_sound,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,UTF8ToString]
  -sENVIRONMENT=web
  -sMINIFY_HTML=0)
set_property(TARGET vulknogg APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/shell.html ${WEB_PAGE_FILES})

# The files the page loads beside the program.
# The font is cut down to the Latin letters and signs the game writes (a fifteenth of the download)
# where fonttools is installed, and copied whole otherwise. Its hinting goes too (half of what is left):
# phones' browsers draw text unhinted, and the advances it is measured by are the font's own.
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
find_program(PYFTSUBSET pyftsubset)
if(PYFTSUBSET)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/DejaVuSans-Bold.ttf
    COMMAND ${PYFTSUBSET} ${WEB_FONT} --unicodes=U+0020-007E,U+00A0-017F,U+2010-203A,U+20AC,U+2122,U+2190-2193
            --layout-features=kern,liga --no-hinting --output-file=${CMAKE_BINARY_DIR}/DejaVuSans-Bold.ttf
    DEPENDS ${WEB_FONT} COMMENT "Cutting the web font down to the game's letters")
else()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/DejaVuSans-Bold.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_FONT} ${CMAKE_BINARY_DIR}/DejaVuSans-Bold.ttf DEPENDS ${WEB_FONT})
endif()
add_custom_target(vulknogg_web_font ALL DEPENDS ${CMAKE_BINARY_DIR}/DejaVuSans-Bold.ttf)
add_dependencies(vulknogg vulknogg_web_font)
add_custom_command(TARGET vulknogg POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/icon.svg ${CMAKE_BINARY_DIR}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/manifest.webmanifest
          ${CMAKE_BINARY_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/sw.js ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html)
