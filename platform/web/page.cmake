# Makes the page's folder from a link of the game (cmake -P, run after each link):
#   the build's files under names that carry its version (makeover-VERSION.js, .wasm, .data,
#   .worker.js), so that a browser or a cache never mixes two builds; the page and the service
#   worker that name them; the manifest.
# -DLINK_DIR=... -DPAGE_DIR=... -DWEB_DIR=platform/web
set(parts js wasm data worker.js)
set(sums "")
foreach(part ${parts})
  file(SHA256 "${LINK_DIR}/makeover.${part}" sum)
  string(APPEND sums "${sum}")
endforeach()
string(SHA256 sum "${sums}")
string(SUBSTRING "${sum}" 0 12 VERSION)

file(GLOB stale "${PAGE_DIR}/makeover-*")
if(stale)
  file(REMOVE ${stale})
endif()
foreach(part ${parts})
  file(COPY_FILE "${LINK_DIR}/makeover.${part}" "${PAGE_DIR}/makeover-${VERSION}.${part}")
endforeach()
file(SIZE "${LINK_DIR}/makeover.js" JS_BYTES)
file(SIZE "${LINK_DIR}/makeover.wasm" WASM_BYTES)
file(SIZE "${LINK_DIR}/makeover.data" DATA_BYTES)
configure_file("${WEB_DIR}/page.html" "${PAGE_DIR}/makeover.html" @ONLY)
configure_file("${WEB_DIR}/sw.js" "${PAGE_DIR}/sw.js" @ONLY)
configure_file("${WEB_DIR}/makeover.webmanifest" "${PAGE_DIR}/makeover.webmanifest" COPYONLY)
