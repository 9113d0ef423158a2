/*
 * fiscal-config's texts in UTF-8: the usage screen, refusals and command-line errors, the mask for
 * secret values, and what each kind of key value accepts. The tool fills the values and formats
 * into its refusals.
 */
#pragma once
// fiscal-config's own texts, in UTF-8 as it prints them. The configuration list's refusals
// come from the module (core/Texts.h, generated from res/texts.txt) and are converted.

constexpr const char kUsageText[] =
    "fiscal-config: konfiguracje drukarek fiskalnych w pliku virodov.ini\n"
    "(the printer configurations of virodov.ini)\n"
    "\n"
    "fiscal-config list                  konfiguracje: nazwa, model, * przy aktualnej\n"
    "fiscal-config show NAZWA            model i klucze konfiguracji z ich wartościami\n"
    "fiscal-config add NAZWA MODEL       nowa konfiguracja (modele: fiscal-config models)\n"
    "fiscal-config remove NAZWA          usuwa konfigurację z listy\n"
    "fiscal-config select NAZWA          czyni konfigurację aktualną\n"
    "fiscal-config set NAZWA KLUCZ WART  zapisuje klucz modelu\n"
    "fiscal-config get NAZWA KLUCZ       wartość klucza (domyślną, gdy go nie zapisano)\n"
    "fiscal-config models                modele, które zna moduł\n"
    "fiscal-config keys MODEL            klucze modelu i ich wartości domyślne\n"
    "fiscal-config --version             wersja (the release's version)\n"
    "\n"
    "Texts are UTF-8 here and Windows-1250 in the file. Exit status: 0 done, 1 refused\n"
    "or not saved (nothing changed), 2 wrong command line.\n";

// Followed by the model name and kModelsHintText.
constexpr const char kUnknownModelText[] = "Nieznany model drukarki fiskalnej: ";
constexpr const char kModelsHintText[] = " (modele: fiscal-config models)";
// Followed by the name and a full stop.
constexpr const char kUnknownNameText[] = "Nie ma drukarki fiskalnej o nazwie ";
// Three %s: the model, the key, and the model again, all in UTF-8.
constexpr const char kUnknownKeyText[] = "Model %s nie ma klucza %s (klucze: fiscal-config keys %s)";
// Three %s: the key, the refused value and one of the accepted-value texts below.
constexpr const char kBadValueText[] = "Zła wartość klucza %s: %s (dozwolone: %s)";
// Followed by the first argument that has no Windows-1250 form.
constexpr const char kNotCp1250Text[] = "Tekst zawiera znaki spoza polskiej strony kodowej Windows-1250: ";
constexpr const char kEmptyNameText[] = "Nazwa drukarki fiskalnej nie może być pusta.";
constexpr const char kWrongArgumentsText[] = "zła liczba argumentów polecenia ";
constexpr const char kUnknownCommandText[] = "nieznane polecenie ";
constexpr const char kNoCommandText[] = "brak polecenia (fiscal-config --help je wymienia)";
// Printed by show in place of a secret key's stored value.
constexpr const char kHiddenValue[] = "<**>";

// What each kind of value accepts, for the refusal.
constexpr const char kFlagValues[] = "0 lub 1";
constexpr const char kBlockReadValues[] = "0, 1 lub 2";
constexpr const char kMillisecondsValues[] = "liczba milisekund od 0 do 2000000000";
#ifdef _WIN32
constexpr const char kPortValues[] = "COM1 do COM255";
#else
// Outside Windows, a device path is accepted as well as a COM name.
constexpr const char kPortValues[] = "COM1 do COM255 albo ścieżka urządzenia, np. /dev/ttyUSB0";
#endif
constexpr const char kMarginRateValues[] = "pusta albo jedna litera od A do G";
constexpr const char kTextValues[] = "tekst bez znaków sterujących";
