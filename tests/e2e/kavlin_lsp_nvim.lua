-- Neovim's own client with kavlin-lsp, headless: run by kavlin_lsp_nvim.sh.
-- A text with four misspellings is opened; the diagnostics must be at the
-- words, the first quick fix of one applied and another added to the user
-- dictionary; then the saved file and the user dictionary hold what a user
-- would expect.
local server = os.getenv("KAVLIN_LSP")
local work = os.getenv("WORK")
local file = work .. "/notes.txt"
local text = { "The quick brwn fox jumpd over teh lazy dog.", "A café in Paris 😀 wrld apart." }

local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
  return ok
end

local function line(n) return vim.api.nvim_buf_get_lines(0, n - 1, n, false)[1] end

-- The words the diagnostics mark, in order: each as its place cuts it
-- out of the buffer's line (Neovim turns the UTF-16 columns into bytes).
local function marked()
  local all = vim.diagnostic.get(0)
  table.sort(all, function(a, b) return a.lnum < b.lnum or (a.lnum == b.lnum and a.col < b.col) end)
  local words = {}
  for _, d in ipairs(all) do table.insert(words, line(d.lnum + 1):sub(d.col + 1, d.end_col)) end
  return table.concat(words, " ")
end

-- The code action at the cursor whose title matches `pattern`, as a user
-- picks it from the menu; its title.
local function take_action(row, col, pattern)
  local picked
  vim.ui.select = function(items, opts, on_choice)
    for i, item in ipairs(items) do
      if opts.format_item(item):match(pattern) then
        picked = opts.format_item(item)
        return on_choice(item, i)
      end
    end
    on_choice(nil)
  end
  vim.api.nvim_win_set_cursor(0, { row, col })
  vim.lsp.buf.code_action()
  vim.wait(5000, function() return picked ~= nil end)
  return picked
end

local function run()
  vim.fn.writefile(text, file)
  vim.cmd("edit " .. file)
  local client = vim.lsp.start_client({
    name = "kavlin",
    cmd = { server },
    root_dir = work,
    init_options = { kavlin = { severity = "warning" } },
  })
  vim.lsp.buf_attach_client(0, client)
  if not check(vim.wait(10000, function() return #vim.diagnostic.get(0) == 4 end), "no four diagnostics: " .. marked()) then
    return
  end
  check(marked() == "brwn jumpd teh wrld", "marked: " .. marked())
  check(vim.diagnostic.get(0)[1].severity == vim.diagnostic.severity.WARN, "the severity of the settings")

  local title = take_action(1, 11, "^Replace with") or ""
  local replacement = title:match('"(.*)"') or "?"
  local fixed = ("The quick %s fox jumpd over teh lazy dog."):format(replacement)
  check(vim.wait(5000, function() return line(1) == fixed end), "line 1 after the fix: " .. line(1))

  check(take_action(1, line(1):find("jumpd"), "to the user dictionary") ~= nil, "no action adds jumpd")
  check(vim.wait(5000, function() return marked() == "teh wrld" end), "after the add, marked: " .. marked())

  vim.cmd("write")
  local saved = vim.fn.readfile(file)
  check(saved[1] == fixed and saved[2] == text[2] and #saved == 2, "saved: " .. table.concat(saved, "|"))
  local dic = vim.fn.readfile(os.getenv("KAVLIN_DIR") .. "/.kavlin.dic")
  check(#dic == 1 and dic[1] == "jumpd", "the user dictionary: " .. table.concat(dic, "|"))

  vim.lsp.stop_client(client)
  check(vim.wait(5000, function() return vim.lsp.get_client_by_id(client) == nil end), "the server did not stop")
end

local ok, err = pcall(run)
if not ok then table.insert(failures, tostring(err)) end
if #failures > 0 then
  io.stderr:write("kavlin-lsp with Neovim failed:\n  " .. table.concat(failures, "\n  ") .. "\n")
  vim.cmd("cquit 1")
end
io.stderr:write("kavlin-lsp with Neovim: passed\n")
vim.cmd("qall!")
