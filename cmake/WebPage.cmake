# cmake -DSOURCE=web/index.html -DOUTPUT=build/web -P WebPage.cmake: the page, with the sizes
# of the three downloads written in, so that its loading bar measures them even when a
# server sends them compressed (a compressed response's length is not what it gives).
set(sizes "")
foreach(download ropeline.wasm ropeline.data ropeline.js)
  file(SIZE "${OUTPUT}/${download}" size)
  string(APPEND sizes "'${download}': ${size}, ")
endforeach()
file(READ "${SOURCE}" page)
string(REPLACE "var sizes = {};" "var sizes = {${sizes}};" page "${page}")
file(WRITE "${OUTPUT}/index.html.new" "${page}")
file(RENAME "${OUTPUT}/index.html.new" "${OUTPUT}/index.html")
