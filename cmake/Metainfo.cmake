# The AppStream metainfo of the application, written to `output`. A software centre takes the
# homepage and the screenshots from the web: with a web site, the metainfo names it and the main
# menu's screenshot published under it (made by the main_menu_screenshot target, to be put at
# <site>/screenshots/main-menu.png); without one it says that there is none.
function(halvorn_metainfo output web_site)
  if(web_site)
    string(REGEX REPLACE "/+$" "" site "${web_site}")
    set(HALVORN_METAINFO_NO_WEB_SITE "")
    set(HALVORN_METAINFO_WEB_SITE
        "  <url type=\"homepage\">${site}</url>\n"
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>The main menu over the Milky Way</caption>\n"
        "      <image>${site}/screenshots/main-menu.png</image>\n"
        "    </screenshot>\n"
        "  </screenshots>")
    string(JOIN "" HALVORN_METAINFO_WEB_SITE ${HALVORN_METAINFO_WEB_SITE})
  else()
    set(HALVORN_METAINFO_NO_WEB_SITE
        "    <p>\n"
        "      Halvorn has no web site of its own: the program, its sources and its screenshots come\n"
        "      together in its source tree.\n"
        "    </p>\n")
    string(JOIN "" HALVORN_METAINFO_NO_WEB_SITE ${HALVORN_METAINFO_NO_WEB_SITE})
    set(HALVORN_METAINFO_WEB_SITE "")
  endif()
  configure_file("${CMAKE_SOURCE_DIR}/data/org.halvorn.Halvorn.metainfo.xml.in" "${output}" @ONLY)
endfunction()
