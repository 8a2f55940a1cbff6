# The folders layer as the libraries do: every source of a widget-free
# library, and every project header it reaches, includes headers only from
# its own folder and the folders of the libraries it links, and no header of
# a Qt module it does not link (never Qt Widgets). Nothing in common, window
# code included, includes a header from another folder. What each library
# links comes from the configure step.
#   cmake -DCAPAS=<build>/capas.cmake -DFUENTES=<source>/src -P capas.cmake
cmake_minimum_required(VERSION 3.25)
include(${CAPAS})

set(fallos)
foreach(carpeta IN LISTS TECLAVIA_CAPAS_BIBLIOTECAS)
  set(permitidas ${TECLAVIA_CAPAS_CARPETAS_${carpeta}})
  set(pendientes ${TECLAVIA_CAPAS_FUENTES_${carpeta}})
  set(vistos)
  while(pendientes)
    list(POP_FRONT pendientes fichero)
    if(fichero IN_LIST vistos OR NOT EXISTS ${fichero})
      continue()
    endif()
    list(APPEND vistos ${fichero})
    file(STRINGS ${fichero} lineas REGEX "^[ \t]*#[ \t]*include")
    foreach(linea IN LISTS lineas)
      if(linea MATCHES "include[ \t]*\"([^/\"]+)/([^\"]+)\"")
        if(NOT CMAKE_MATCH_1 IN_LIST permitidas)
          list(APPEND fallos "${fichero}: ${CMAKE_MATCH_1}/${CMAKE_MATCH_2} (teclavia_${carpeta} does not link teclavia_${CMAKE_MATCH_1})")
        elseif(EXISTS ${FUENTES}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
          list(APPEND pendientes ${FUENTES}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
        endif()
      elseif(linea MATCHES "include[ \t]*<(Q[A-Za-z0-9_]*)(/[^>]*)?>")
        # <QWidget>, <QtWidgets> or <QtWidgets/QWidget>: look the name up
        # in the header directories of the modules not linked.
        set(nombre ${CMAKE_MATCH_1})
        set(cabecera ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
        foreach(directorio IN LISTS TECLAVIA_CAPAS_QT_${carpeta})
          get_filename_component(modulo ${directorio} NAME)
          if(EXISTS ${directorio}/${cabecera} OR nombre STREQUAL modulo)
            list(APPEND fallos "${fichero}: <${cabecera}> (teclavia_${carpeta} does not link ${modulo})")
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
endforeach()

file(GLOB comunes ${FUENTES}/common/*)
foreach(fichero IN LISTS comunes)
  file(STRINGS ${fichero} lineas REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  foreach(linea IN LISTS lineas)
    if(linea MATCHES "include[ \t]*\"([^/\"]+)/([^\"]+)\"" AND NOT CMAKE_MATCH_1 STREQUAL "common")
      list(APPEND fallos "${fichero}: ${CMAKE_MATCH_1}/${CMAKE_MATCH_2} (common includes only common)")
    endif()
  endforeach()
endforeach()

if(fallos)
  list(JOIN fallos "\n  " texto)
  message(FATAL_ERROR "Includes across the layers:\n  ${texto}")
endif()
