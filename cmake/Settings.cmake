# Build settings of a release.
set(TASTOVA_BUNDLE_IDENTIFIER "org.tastova.Tastova" CACHE STRING
  "Bundle identifier written to Info.plist")
set(TASTOVA_RELEASES_API_HOST "api.github.com" CACHE STRING
  "Host (and optional :port) of the release feed; the scheme https and the path are fixed")
set(TASTOVA_UPDATE_TEAM_ID "ABCDE12345" CACHE STRING
  "Code-signing team identifier that an update must be signed by")
set(TASTOVA_UPDATE_REQUIREMENT
  "anchor apple generic and certificate leaf[subject.OU] = \"${TASTOVA_UPDATE_TEAM_ID}\" and identifier \"${TASTOVA_BUNDLE_IDENTIFIER}\""
  CACHE STRING "Designated requirement that a downloaded update must satisfy")
set(TASTOVA_UPDATE_PUBLIC_KEY "" CACHE STRING
  "Minisign public key (its base64 line) that a Linux update archive must be signed with; empty: no Linux updates")
