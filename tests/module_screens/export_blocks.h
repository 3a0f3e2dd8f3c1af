// The expected bytes of one exported record in each format, written out from a module's labels:
// a plain record whose labelled field i holds "v" + (i + 3), headed by its key and closed by
// the trailing text "Notes".
#pragma once
#include <iterator>
#include <string>

#include "store/store.h"

namespace qv::testing {

// A record of `count` properties whose property n holds "vn", but for the number (1), the key
// (2) and the trailing text (the last, "Notes").
inline RecordValues PlainRecord(int count, const std::wstring& number, const std::wstring& key) {
  RecordValues r(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) r[static_cast<std::size_t>(n) - 1] = L"v" + std::to_wstring(n);
  r[0] = number;
  r[1] = key;
  r.back() = L"Notes";
  return r;
}

// `labels`: the module's export labels in order, as C strings or std::strings.
template <class Labels>
std::string PlainHtmlBlock(const std::string& key, const Labels& labels) {
  std::string s = "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>" + key +
                  "</b></center></font></td></tr></table><table border=0 cellpadding=2>";
  for (std::size_t i = 0; i < std::size(labels); ++i)
    s += std::string("<tr><td><b><font color=maroon>") + labels[i] + "</font></b></td><td><b>v" +
         std::to_string(i + 3) + "</b></td></tr>";
  return s + "</table><br><b><font color=maroon>Notes</font></b><hr>";
}
template <class Labels>
std::string PlainTextBlock(const std::string& key, const Labels& labels) {
  std::string s = "***" + key + "***\n";
  for (std::size_t i = 0; i < std::size(labels); ++i)
    s += std::string(i ? "\n" : "") + labels[i] + " : v" + std::to_string(i + 3);
  return s + "\nNotes\n\n";
}
template <class Labels>
std::string PlainCsvBlock(const std::string& key, const Labels& labels) {
  std::string s = "\"***" + key + "***\",\n";
  for (std::size_t i = 0; i < std::size(labels); ++i)
    s += std::string("\"") + labels[i] + "\",\"v" + std::to_string(i + 3) + "\",\n";
  return s + "\"Notes\",\n\n";
}
inline std::string HtmlFile(const std::string& blocks) {
  return "<html><body bgcolor=#c0f0b0>" + blocks + "</body></html>";
}

}  // namespace qv::testing
