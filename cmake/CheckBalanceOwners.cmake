# Each balance has one owner, the one file that writes its saved keys: the energy stock for
# "EnergyBars" and "LastEnergyFillTime", the wallet for "Cash", "Score", "Coins" and
# "TotlePoints". Fails naming every other file that writes one of them.
#   ROOT  the folder holding src/ and app/
set(owners
    "EnergyBars=src/energy/EnergyStock.cpp"
    "LastEnergyFillTime=src/energy/EnergyStock.cpp"
    "Cash=src/state/Wallet.cpp"
    "Score=src/state/Wallet.cpp"
    "Coins=src/state/Wallet.cpp"
    "TotlePoints=src/state/Wallet.cpp")
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/app/*.cpp
     ${ROOT}/app/*.h)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${ROOT}/src or ${ROOT}/app")
endif()
set(ws "[ \t\r\n]*")
set(end "[^A-Za-z0-9_]")
set(found "")
foreach(source ${sources})
  file(READ ${ROOT}/${source} text)
  foreach(owner ${owners})
    string(REPLACE "=" ";" pair ${owner})
    list(GET pair 0 key)
    list(GET pair 1 file)
    if(source STREQUAL file)
      continue()
    endif()
    # The key by its constant or by its name, in a store write or the keys' add.
    set(named "(keys::${key}${end}|\"${key}\")")
    if(text MATCHES "(setInt|setText|addInt)\\(${ws}${named}"
       OR text MATCHES "keys::add\\([^;]*,${ws}${named}")
      string(APPEND found "\n  ${source} writes \"${key}\", which ${file} owns")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a balance written outside its owner:${found}")
endif()
