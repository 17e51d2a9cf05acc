# The browser build's page: index.html (from web/shell.html), index.js, index.wasm and index.data (the
# levels and the font, preloaded into the page's memory file system).
set_target_properties(drillville PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "${fonts}/${font} is missing: install fonts-dejavu-core (scripts/install-deps)")
  endif()
endforeach()
target_link_options(drillville PRIVATE
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/save.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_drillville_status,_drillville_where"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS"
  -sENVIRONMENT=web
  # Debian's emscripten calls its HTML minifier wrongly; the page is small as written.
  -sMINIFY_HTML=0)
set_property(TARGET drillville APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/save.js)
