# Writes the page's style and script into a C++ source, each as one string
# constant, so that the page writer holds them without reading any file:
#   cmake -DSTYLE=page.css -DSCRIPT=page.js -DOUT=assets.cpp -P embed.cmake
file(READ ${STYLE} style)
file(READ ${SCRIPT} script)
foreach(text style script)
  string(FIND "${${text}}" ")EMBED\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${${text}} holds the end of a raw string literal")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "// Written by src/view/embed.cmake from page.css and page.js: edit those.\n"
  "#include \"view/assets.h\"\n\nnamespace scrutext::view {\n\n"
  "const char kPageStyle[] = R\"EMBED(${style})EMBED\";\n\n"
  "const char kPageScript[] = R\"EMBED(${script})EMBED\";\n\n"
  "}  // namespace scrutext::view\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
